// The word-guess answer-list checker on the three shipped lists and on crafted bad lists, each
// failing with its fault named.
#include "tools/wordguess/answer_check.h"
#include "tests/tools/shipped_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using tools_test::Joined;
using tools_test::ReadFile;
using tools_test::SourceTree;

// Set while the test program's globals are initialised, so SourceTree() runs before any test body
// does.
const std::filesystem::path kLists = SourceTree() / "res/wordguess";

TEST(AnswerCheck, TheShippedListsAreSound) {
    const struct {
        const char* name;
        std::size_t minimum;
    } lists[] = {{"wordGuessLevelConfig.txt", 1000}, {"wordGuessLevelConfig_ES.txt", 400}, {"wordGuessLevelConfig_PT.txt", 400}};
    for (const auto& list : lists) {
        const std::string text = ReadFile(kLists / list.name);
        // An empty text stops the whole test here under the list's name, so the lists after it are
        // not judged in that run.
        ASSERT_FALSE(text.empty()) << list.name;
        EXPECT_EQ(Joined(tools::CheckAnswerList(text, list.minimum)), "") << list.name;
    }
}

TEST(AnswerCheck, ABadListFailsNamingItsFault) {
    // Hex escapes in these strings run on while hex digits follow. R and o are none, so "\x81RBOL"
    // and "\x83o" end where meant; a letter from A to F there would be swallowed into the escape.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"HELLO\nCAT\n", "line 2: \"CAT\" has 3 letters, not five"},
        {"HELLO\nCASA\nWORLD\n", "line 2: \"CASA\" has 4 letters, not five"},
        {"HELLO\nPLANTS\n", "line 2: \"PLANTS\" has 6 letters, not five"},
        {"HELLO\n\xC3\x81RBOL\n", "line 2: \"\xC3\x81RBOL\" holds a character other than A to Z"},
        {"HELLO\nNin\xCC\x83o\n", "line 2: \"Nin\xCC\x83o\" holds a character other than A to Z"},
        {"HELLO\nworld\n", "line 2: \"world\" holds a character other than A to Z"},
        {"HELLO\nWORLD\nHELLO\n", "line 3: \"HELLO\" repeats line 1"},
        {"HELLO\r\nWORLD\r\n", "line 1: \"HELLO\r\" holds a carriage return"},
        {"HELLO\nWORLD \n", "line 2: \"WORLD \" holds a space"},
        {"HELLO\n\nWORLD\n", "line 2: the line is empty"},
        {"HELLO\nWORLD", "line 2: \"WORLD\" does not end with a line feed"},
        {"HELLO\n", "the list holds 1 answers, fewer than 2"},
        {"", "the list holds 0 answers, fewer than 2"},
    };
    for (const auto& c : cases) {
        // The minimum of 2 makes only the last two cases short by design. The fault is searched
        // for as a part of the report, so further faults in the same list do not fail the case.
        const std::string faults = Joined(tools::CheckAnswerList(c.text, 2));
        EXPECT_NE(faults.find(c.fault), std::string::npos) << "list \"" << c.text << "\" gave:\n" << faults;
    }
    // The counterpart to the cases: two sound lines meet the minimum of 2 exactly and must give no
    // fault, which a checker that complains about everything would not pass.
    EXPECT_EQ(Joined(tools::CheckAnswerList("HELLO\nWORLD\n", 2)), "");
}

}  // namespace
