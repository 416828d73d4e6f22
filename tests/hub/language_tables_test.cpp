// The key list and the shipped English, Spanish and Portuguese string tables, read through the
// localisation manager the way the screens read them.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/runtime/json_helper.h"
#include "hub/game_type.h"
#include "tests/support/temp_dir.h"

namespace {

using fw::AllLanguage;
using fw::I18NMgr;
using fw::LanguageDefine;

// The checkout's resource folder. __FILE__ may be relative to the build folder (compiler caches
// rewrite it), so the folders above the working directory are searched as well.
std::filesystem::path ResourcesFolder() {
    // A folder counts as the checkout when this one file is found beneath it.
    const std::filesystem::path marker = "res/Resources/Localization/English/strings.json";
    // The first step up drops the file name, the next two leave tests/hub and tests, which ends at
    // the checkout's root.
    const auto fromSource = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    if (fromSource.is_absolute() && std::filesystem::exists(fromSource / marker)) return fromSource / "res/Resources";
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / marker)) return dir / "res/Resources";
        // The parent of a root folder is the root itself, so the path never becomes empty there;
        // without this break the loop would not end.
        if (dir == dir.parent_path()) break;
    }
    // Nothing was found: the path is returned all the same, and the tests that read tables then
    // fail with the name of the language.
    return fromSource / "res/Resources";
}

// Worked out once, before the tests start, and so from the working directory at launch.
const std::filesystem::path kResources = ResourcesFolder();

constexpr AllLanguage kShipped[] = {AllLanguage::English, AllLanguage::Spanish, AllLanguage::Portuguese};

// A file that cannot be opened gives nullopt, which differs from the empty text of an empty file.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The placeholders of a text: "{0}", "{1}", ... with any alignment or format part.
std::set<std::string> Placeholders(const std::string& text) {
    // Only the digits are captured: "{0:N2}" and "{0}" both yield "0". Braces without a leading
    // number are not placeholders.
    static const std::regex item(R"(\{(\d+)[^}]*\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it) {
        // The set drops repeats and order, so a translation may use an argument twice or move it
        // and still match.
        found.insert((*it)[1].str());
    }
    return found;
}

TEST(LanguageDefineList, NoneFirstDistinctIdsAndTheIdsScreensRelyOn) {
    const auto entries = fw::EnumEntries<LanguageDefine>();
    // The 231 keys of the original list; games add their own after them.
    ASSERT_GE(entries.size(), 231u);
    EXPECT_EQ(entries.front().name, "None");
    EXPECT_EQ(static_cast<int>(entries.front().value), 0);
    std::set<int> ids;
    std::set<std::string_view> names;
    for (const auto& entry : entries) {
        // insert reports false in second for a value already present, which is how two names with
        // one number are caught.
        EXPECT_TRUE(ids.insert(static_cast<int>(entry.value)).second) << entry.name;
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    }

    // Looking a key up by name and comparing its number catches a key inserted in the middle of
    // the list, which would shift the ones after it.
    const struct {
        const char* name;
        int id;
    } pinned[] = {
        {"Gamepage_Level", 21},
        {"Gamepage_Easy", 22},
        {"Gamepage_Medium", 23},
        {"Gamepage_Hard", 24},
        {"ChessPuzzle_Gamepage_Title", 140},
        {"ChessPuzzle_Wrongmove_Title", 141},
        {"ChessPuzzle_Wrongmove_Text", 142},
        {"ChessPuzzle_Stalemate_Title", 144},
        {"ChessPuzzle_Stalemate_Text", 145},
        {"Gamepage_No_Reward", 148},
        {"Gamepage_WordGuess_Text_1", 154},
        {"Gamepage_WordGuess_Text_2", 155},
        {"ChessPuzzle_Tips_White", 167},
        {"ChessPuzzle_Tips_Black", 168},
        {"Onbroading_Continue", 227},
        {"Onbroading_Submit", 229},
    };
    for (const auto& [name, id] : pinned) {
        const auto key = fw::EnumFromName<LanguageDefine>(name);
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(static_cast<int>(*key), id) << name;
    }
}

TEST(LanguageDefineList, ListedGamesHaveTitleAndDescriptionKeys) {
    // These four have neither a title nor a description key. The check works both ways: they must
    // not have the keys, and every other game type must.
    const std::set<std::string_view> unlisted{"None", "BubbleShooter", "HammerHit", "FruitDuel"};
    int listed = 0;
    for (const auto& game : fw::EnumEntries<hub::GameType>()) {
        const std::string name(game.name);
        const bool expected = !unlisted.contains(game.name);
        EXPECT_EQ(fw::EnumFromName<LanguageDefine>(name + "_Title").has_value(), expected) << name;
        EXPECT_EQ(fw::EnumFromName<LanguageDefine>(name + "_Description").has_value(), expected) << name;
        listed += expected ? 1 : 0;
    }
    // Pins the number of listed games, so a new game type needs both keys and a new count here, or
    // a place among the unlisted.
    EXPECT_EQ(listed, 28);
}

// Each table names every key but None once, and nothing else.
TEST(ShippedLanguageTables, NameEveryKeyOnceAndNoOther) {
    for (const AllLanguage lan : kShipped) {
        const std::string language = fw::EnumToString(lan);
        const auto text = ReadFile(kResources / "Localization" / language / "strings.json");
        // Asserted, because the next line reads through the optional.
        ASSERT_TRUE(text) << language;
        const auto doc = fw::JsonHelper::ToObject(*text);
        ASSERT_TRUE(doc && doc->is_array()) << language;
        std::set<std::string> keys;
        for (const auto& record : *doc) {
            // The shape is asserted before the key is read as a string; a malformed record ends
            // the test for the remaining languages too.
            ASSERT_TRUE(record.is_object() && record.contains("key") && record["key"].is_string()) << language;
            const std::string key = record["key"].get<std::string>();
            EXPECT_TRUE(fw::EnumFromName<LanguageDefine>(key).has_value()) << language << ": " << key;
            EXPECT_NE(key, "None") << language;
            EXPECT_TRUE(keys.insert(key).second) << language << " names " << key << " twice";
        }
        // Each key so far is known, distinct and not None, so an equal count proves that none is
        // missing. The one subtracted is None.
        EXPECT_EQ(keys.size(), fw::EnumEntries<LanguageDefine>().size() - 1) << language;
    }
}

// Through the manager: every key has a text in each language, the three texts of a key take the
// same arguments, and filling them leaves no placeholder and no "no_" fallback.
TEST(ShippedLanguageTables, EveryKeyReadsAndFormatsInEachLanguage) {
    // Declared before the store, so the folder is removed only after the store in it has been
    // destroyed.
    tovex_test::TempDir dir;
    engine::PreferenceStore store(dir / "prefs.sqlite3");
    I18NMgr::Sources sources;
    // The manager asks for a path without its ending, so ".json" is added here.
    sources.loadText = [](std::string_view path) { return ReadFile(kResources / (std::string(path) + ".json")); };
    sources.prefs = &store;
    // An empty device language is enough, since each call below names its language itself.
    sources.deviceLanguage = [] { return std::string(); };
    I18NMgr& mgr = I18NMgr::S();
    mgr.UseSources(std::move(sources));

    for (const auto& entry : fw::EnumEntries<LanguageDefine>()) {
        if (entry.value == LanguageDefine::None) continue;
        // Asked for without arguments, the text comes back with its placeholders in place; the
        // English ones are the measure for the other languages.
        const std::string english = mgr.GetFormatLanguageStr(AllLanguage::English, entry.value);
        const std::set<std::string> wanted = Placeholders(english);
        std::vector<fw::FormatArg> args;
        std::vector<std::string> values;
        values.reserve(wanted.size());
        // One value for each distinct placeholder: a text with {0} and {1} gets "<0>" and "<1>".
        // Angle brackets keep the values from looking like placeholders themselves.
        for (std::size_t i = 0; i < wanted.size(); ++i) values.push_back(fmt::format("<{}>", i));
        // Runs after all the values are stored, so the strings no longer move while arguments are
        // made from them.
        for (const std::string& value : values) args.emplace_back(value);

        for (const AllLanguage lan : kShipped) {
            const std::string raw = mgr.GetFormatLanguageStr(lan, entry.value);
            EXPECT_FALSE(raw.empty()) << entry.name;
            EXPECT_NE(raw, "no_" + std::string(entry.name)) << fw::EnumToString(lan) << " lacks " << entry.name;
            EXPECT_EQ(Placeholders(raw), wanted) << fw::EnumToString(lan) << " " << entry.name << ": " << raw;
            if (wanted.empty()) continue;
            const std::string filled = mgr.GetFormatLanguageStr(lan, entry.value, args);
            // A text whose numbers skip one, such as {0} and {2}, would get only two values and so
            // none for index 2.
            EXPECT_TRUE(Placeholders(filled).empty()) << fw::EnumToString(lan) << " " << entry.name << ": " << filled;
            for (const std::string& value : values) {
                // Each value must turn up in the result, which shows that no argument was dropped
                // while filling.
                EXPECT_NE(filled.find(value), std::string::npos) << fw::EnumToString(lan) << " " << entry.name;
            }
        }
    }
    // The manager is a singleton and outlives this test, so it has to let go of the local store
    // before that is destroyed.
    mgr.UseSources({});
}

}  // namespace
