// Every word of the shipped word-search levels is spelt correctly in its language: the referee
// hunspell, with Debian's dictionaries, reads each word lower-cased with its accents and lists the
// ones it does not know. A Portuguese word may be European or Brazilian.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "framework/util/text_case.h"
#include "games/words/wordsearch/search_level_table.h"
#include "tests/support/referee.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/shipped_tree.h"

namespace {

using tools_test::ReadFile;
using tools_test::SourceTree;

const std::filesystem::path kLevels = SourceTree() / "res/wordsearch";

// The words of the language's three files, lower-cased.
std::set<std::string> LevelWords(const std::string& language) {
    std::set<std::string> words;
    for (const char* difficulty : {"easy", "medium", "hard"}) {
        const std::string name = std::string("search_") + difficulty + "_" + language + ".json";
        const auto levels = games::wordsearch::ParseSearchLevels(ReadFile(kLevels / name));
        EXPECT_TRUE(levels.Ok()) << name << ": " << levels.Error();
        if (!levels.Ok()) continue;
        for (const auto& level : levels.Value())
            for (const std::string& word : level.GetWords()) words.insert(fw::ToLowerText(word));
    }
    return words;
}

// The words that hunspell with `dictionary` does not know.
std::set<std::string> Unknown(const std::filesystem::path& hunspell, const std::set<std::string>& words,
                              const std::string& dictionary) {
    tovex_test::TempDir dir;
    const std::filesystem::path input = dir / "words";
    {
        std::ofstream out(input, std::ios::binary);
        for (const std::string& word : words) out << word << "\n";
    }
    const std::string command = "'" + hunspell.string() + "' -i utf-8 -d " + dictionary + " -l < '" + input.string() + "'";
    std::set<std::string> unknown;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return words;
    }
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string word(line);
        while (!word.empty() && (word.back() == '\n' || word.back() == '\r')) word.pop_back();
        if (!word.empty()) unknown.insert(word);
    }
    EXPECT_EQ(pclose(pipe), 0) << command << " (is the dictionary " << dictionary << " installed?)";
    return unknown;
}

TEST(WordSearchSpelling, EveryLevelWordIsADictionaryWordOfItsLanguage) {
    const auto hunspell = tovex_test::FindReferee("hunspell");
    ASSERT_TRUE(hunspell) << tovex_test::MissingReferee("hunspell");
    struct Case {
        const char* language;
        std::vector<const char*> dictionaries;  // a word passes when one of them knows it
    };
    const Case cases[] = {{"en", {"en_US"}}, {"es", {"es_ES"}}, {"pt", {"pt_PT", "pt_BR"}}};
    for (const Case& c : cases) {
        const std::set<std::string> words = LevelWords(c.language);
        EXPECT_GT(words.size(), 200u) << c.language;
        std::set<std::string> unknown = words;
        for (const char* dictionary : c.dictionaries) {
            const std::set<std::string> missed = Unknown(*hunspell, words, dictionary);
            std::erase_if(unknown, [&](const std::string& word) { return !missed.contains(word); });
        }
        std::string listed;
        for (const std::string& word : unknown) listed += " " + word;
        EXPECT_TRUE(unknown.empty()) << c.language << ":" << listed;
    }
}

}  // namespace
