#pragma once
// Version and new-user bookkeeping: a start that finds no stored version code (or 0) is a new
// user's, and stores the install date and the first-launch flags; a stored code that does not
// read is logged and counts as an earlier user's. Every start then stores the package's version
// code and saves the store. Main thread only.

#include "framework/runtime/singleton.h"
#include "hub/game_type.h"

namespace hub {

class AppVersionMgr : public fw::TSingleton<AppVersionMgr> {
public:
    // The new-user decision, the A/B grouping hooks and the version record.
    void Init();
    // Stores the install date (local "yyyyMMddHHmmss") and "1" under "game_list_use_rank_param",
    // "game_need_show_survey" and "game_user_day0_no_ads", in that order; saved with the version.
    void HandlerNewUser();

    UserState State() const { return m_State; }
    // The stored version code (encrypted "game_app_version_code"), 0 when none or unreadable.
    int AppVersion() const;
    // Stores the code and saves the store.
    void AppVersion(int versionCode);

private:
    bool IsNewUser() const;

    UserState m_State = UserState::Old;
};

}  // namespace hub
