/*
 * Runs the PATH lookup for referee programs against two scratch directories under a temporary
 * PATH, then checks on the real PATH that the referees the tests need are present.
 */
#include "tests/support/referee.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// PATH set for one test and put back afterwards.
class PathOverride {
public:
    explicit PathOverride(const std::string& value) {
        // An unset PATH leaves m_Old empty, which the destructor restores as unset rather than as
        // an empty string. The text is copied because setenv may invalidate the pointer getenv
        // gave.
        if (const char* old = std::getenv("PATH")) m_Old = old;
        setenv("PATH", value.c_str(), 1);
    }
    ~PathOverride() {
        if (m_Old) {
            setenv("PATH", m_Old->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
    }

private:
    std::optional<std::string> m_Old;
};

void WriteProgram(const std::filesystem::path& path, bool executable) {
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), executable ? 0755 : 0644);
}

TEST(Referee, FoundOnPathOnlyWhenExecutableAndMissingOnesAreNamed) {
    tovex_test::TempDir first, second;
    WriteProgram(first / "judge", false);  // not executable: passed over
    WriteProgram(second / "judge", true);
    // The double colon puts an empty entry between the directories, so the search has to get past
    // that as well as the judge it cannot run.
    const PathOverride path(first.Path().string() + "::" + second.Path().string());

    EXPECT_EQ(tovex_test::FindReferee("judge"), second / "judge");
    EXPECT_EQ(tovex_test::FindReferee("no-such-referee"), std::nullopt);
    const std::string message = tovex_test::MissingReferee("no-such-referee");
    EXPECT_NE(message.find("'no-such-referee' is missing"), std::string::npos) << message;
    EXPECT_NE(message.find("install-deps.sh --tests"), std::string::npos) << message;
}

// The test list installs both referees; Debian puts the chess engine in /usr/games, off PATH.
TEST(Referee, TheTestListsRefereesAreInstalled) {
    // EXPECT keeps the loop going, so one run names both programs when both are absent.
    for (const char* program : {"stockfish", "qqwing"}) {
        EXPECT_TRUE(tovex_test::FindReferee(program)) << tovex_test::MissingReferee(program);
    }
}

}  // namespace
