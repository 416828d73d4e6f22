#pragma once
// A/B test groups: a group number per test name, kept in the encrypted preference store under the
// test's own name and cached here once read. Main thread only.

#include <map>
#include <string>
#include <string_view>

#include "framework/runtime/singleton.h"

namespace hub {

struct ABGroup {
    static constexpr int TestGroupA = 1;
    static constexpr int TestGroupB = 2;
    static constexpr int TestGroupC = 3;
    static constexpr int TestGroupD = 4;
    static constexpr int TestGroupE = 5;
    static constexpr int TestGroupF = 6;
    static constexpr int TestGroupG = 7;
    static constexpr int TestGroupH = 8;
};

class ABTestMgr : public fw::TSingleton<ABTestMgr> {
public:
    // The cached group, else the stored one (0 when never set), which is then cached.
    int GetABTestGroup(std::string_view abtest);
    // Caches and stores the group, and saves the store.
    void SetAbTestGroup(std::string_view abtest, int group);

    // Grouping hooks, called by the version bookkeeping: no test runs now.
    void GroupNewUserABTest() {}
    void GroupOldUserABTest() {}
    void GroupAllUserABTest() {}

private:
    std::map<std::string, int, std::less<>> _dict;
};

}  // namespace hub
