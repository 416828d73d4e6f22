/*
 * Tells new users from earlier ones by the version code that a previous start left in the store.
 * Init depends on its order: IsNewUser reads the old code, HandlerNewUser sets the first-launch
 * values, the grouping hooks run, and AppVersion overwrites the code and saves.
 */
#include "hub/app_version_mgr.h"

#include "engine/core/log.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/util/number_parse.h"
#include "framework/util/calendar.h"
#include "hub/ab_test_mgr.h"
#include "hub/app_utilities.h"
#include "hub/constants.h"
#include "hub/time_utilities.h"

namespace hub {

void AppVersionMgr::Init() {
    if (IsNewUser()) {
        m_State = UserState::New;
        HandlerNewUser();
    } else {
        m_State = UserState::Old;
    }
    ABTestMgr& abTests = ABTestMgr::S();
    abTests.GroupAllUserABTest();
    if (m_State == UserState::New) abTests.GroupNewUserABTest();
    else abTests.GroupOldUserABTest();
    // Until this write a new user has no stored code, so a start that ends earlier is followed by
    // another new user's start.
    AppVersion(AppUtilities::GetAppVersionCode());
}

void AppVersionMgr::HandlerNewUser() {
    using fw::CSecurePrefs;
    constexpr bool crypto = Constants::EncryptionPrefs;
    CSecurePrefs::SetString(Constants::KEY_GAME_APP_INSTALL_DATE,
                            fw::FormatDate(TimeUtilities::LocalNow(), TimeUtilities::kInstallDateFormat), crypto);
    CSecurePrefs::SetString(Constants::KEY_GAME_USER_GAME_LIST_USE_RANK_PARAM, "1", crypto);
    CSecurePrefs::SetString(Constants::KEY_GAME_NEED_SHOW_SURVEY, "1", crypto);
    CSecurePrefs::SetString(Constants::KEY_GAME_USER_DAY0_NO_ADS, "1", crypto);
}

bool AppVersionMgr::IsNewUser() const {
    using fw::CSecurePrefs;
    if (!CSecurePrefs::HasKey(Constants::KEY_GAME_APP_VERSION)) return true;
    // A stored code that does not read (logged by the store) is still an earlier start's: the
    // install date and first-launch flags stay, and the code is written anew.
    const std::optional<std::string> text = CSecurePrefs::GetString(Constants::KEY_GAME_APP_VERSION, "", Constants::EncryptionPrefs);
    // A failed read and text that is no number both end as an empty code; a missing key has
    // already returned above.
    const std::optional<int> code = text ? fw::ParseInt32(*text) : std::nullopt;
    if (!code) {
        engine::log::Error("The stored version code does not read; this start counts as an earlier user's");
        return false;
    }
    // GetAppVersionCode gives at least 1, so a 0 here does not come from Init.
    return *code == 0;
}

int AppVersionMgr::AppVersion() const {
    return fw::CSecurePrefs::GetInt(Constants::KEY_GAME_APP_VERSION, 0, Constants::EncryptionPrefs);
}

void AppVersionMgr::AppVersion(int versionCode) {
    fw::CSecurePrefs::SetInt(Constants::KEY_GAME_APP_VERSION, versionCode, Constants::EncryptionPrefs);
    fw::CSecurePrefs::Save();
}

}  // namespace hub
