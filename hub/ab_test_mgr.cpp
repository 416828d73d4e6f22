/*
 * Keeps a map in front of the preference store: reads fill it on first use, and writes go to both.
 */
#include "hub/ab_test_mgr.h"

#include "framework/runtime/c_secure_prefs.h"
#include "hub/constants.h"

namespace hub {

int ABTestMgr::GetABTestGroup(std::string_view abtest) {
    if (const auto found = _dict.find(abtest); found != _dict.end()) return found->second;
    const int group = fw::CSecurePrefs::GetInt(abtest, 0, Constants::EncryptionPrefs);
    // A default 0 is cached too, so later calls no longer ask the store.
    _dict.emplace(std::string(abtest), group);
    return group;
}

void ABTestMgr::SetAbTestGroup(std::string_view abtest, int group) {
    _dict.insert_or_assign(std::string(abtest), group);
    fw::CSecurePrefs::SetInt(abtest, group, Constants::EncryptionPrefs);
    fw::CSecurePrefs::Save();
}

}  // namespace hub
