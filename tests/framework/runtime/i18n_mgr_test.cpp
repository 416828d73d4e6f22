/*
 * Drives the one shared language manager through replaceable sources: a table loader, a preference
 * store and a device language. Each test gets its own sources and a capture of the log, and the
 * loader counts its calls, which shows what is cached. Init chooses the language from the stored
 * name, then the device code, then English. Lookups load a table when they need it and use English
 * when the chosen language has none. The last test leaves the manager aside and compares the
 * shipped string tables with the key enum and with each other.
 */
#include "framework/runtime/i18n_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/android_bridge.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "framework/runtime/auto_translate_text.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/json_helper.h"
#include "tests/support/temp_dir.h"

namespace {

using fw::AllLanguage;
using fw::I18NMgr;
using fw::LanguageDefine;

// A table is a JSON array of key and text pairs, and {0} stands for the first argument. "NotAKey"
// is not in LanguageDefine, so the loader must skip it.
constexpr const char* kEnglish = R"([
  {"key": "Gamepage_Level", "data": "Level {0}"},
  {"key": "Gamepage_Easy", "data": "easy mode"},
  {"key": "Gamepage_Hard", "data": "Hard"},
  {"key": "NotAKey", "data": "skipped"}
])";
// Has no Gamepage_Hard and names Gamepage_Easy twice, to test a missing key and a repeated one.
constexpr const char* kSpanish = R"([
  {"key": "Gamepage_Level", "data": "Nivel {0}"},
  {"key": "Gamepage_Easy", "data": "Fácil"},
  {"key": "Gamepage_Easy", "data": "Second"},
  {"key": "ChessPuzzle_Gamepage_Title", "data": "Quedan {0} de {1}"}
])";

class I18NMgrTest : public testing::Test {
protected:
    // Tests that look up texts without calling Init depend on English being the language after
    // this.
    void SetUp() override { Use(""); }
    // The sources hold the fixture's address and a pointer to its store, so the manager must drop
    // them before the fixture is destroyed.
    void TearDown() override { I18NMgr::S().UseSources({}); }

    // The manager over the fixture tables, this store and a device of the given language code.
    void Use(std::string deviceCode) {
        I18NMgr::Sources sources;
        sources.loadText = [this](std::string_view path) -> std::optional<std::string> {
            // Counts failed loads too, which is how the Thai test sees a missing table being asked
            // for again.
            ++m_Loads[std::string(path)];
            const auto it = m_Tables.find(std::string(path));
            // No value means there is no table at all. That differs from the Indonesian "[]",
            // which loads but holds nothing.
            if (it == m_Tables.end()) return std::nullopt;
            return it->second;
        };
        sources.prefs = &m_Store;
        // The closure owns the code, because it is called later, when this function's parameter is
        // gone.
        sources.deviceLanguage = [code = std::move(deviceCode)] { return code; };
        I18NMgr::S().UseSources(std::move(sources));
    }

    I18NMgr& Mgr() { return I18NMgr::S(); }

    tovex_test::TempDir m_Dir;
    // Opened inside m_Dir, so it has to be declared after it; it is then also closed before the
    // folder goes.
    engine::PreferenceStore m_Store{m_Dir / "prefs.sqlite3"};
    std::map<std::string, std::string> m_Tables{{"Localization/English/strings", kEnglish},
                                                {"Localization/Spanish/strings", kSpanish},
                                                {"Localization/Indonesian/strings", "[]"}};
    std::map<std::string, int> m_Loads;
    engine::LogCapture m_Log;
};

TEST_F(I18NMgrTest, FirstLaunchTakesTheDeviceLanguageAndStoresIt) {
    // The device code arrives in capitals and is logged as "in": it is lowered before the match,
    // which GetLanguageByCode needs.
    Use("IN");
    Mgr().Init();
    EXPECT_EQ(Mgr().language(), AllLanguage::Indonesian);
    EXPECT_EQ(m_Store.GetString("save_lan"), "Indonesian");
    EXPECT_TRUE(m_Log.Contains("[language]=android:in"));
    EXPECT_TRUE(m_Log.Contains("[language]=Indonesian"));

    Use("JA");
    // Without this the stored "Indonesian" would win and the device code would not count. Japanese
    // then matches no language, so English is chosen and stored.
    m_Store.DeleteKey("save_lan");
    Mgr().Init();
    EXPECT_EQ(Mgr().language(), AllLanguage::English);
    EXPECT_EQ(m_Store.GetString("save_lan"), "English");
}

TEST_F(I18NMgrTest, AStoredLanguageWinsOverTheDevice) {
    m_Store.SetString("save_lan", "Spanish");
    Use("PT");
    Mgr().Init();
    EXPECT_EQ(Mgr().language(), AllLanguage::Spanish);
    EXPECT_FALSE(m_Log.Contains("[language]=android:"));
    // English is loaded beside the chosen language because it supplies the texts when another
    // table can't be had.
    EXPECT_TRUE(Mgr().IsLoaded(AllLanguage::English));
    EXPECT_TRUE(Mgr().IsLoaded(AllLanguage::Spanish));

    m_Store.SetString("save_lan", "Klingon");  // not a language: the device decides
    Use("PT");
    Mgr().Init();
    EXPECT_EQ(Mgr().language(), AllLanguage::Portuguese);
}

TEST_F(I18NMgrTest, TheLocaleOfTheDesktopPicksPortugueseOnAFirstLaunch) {
    // The bridge reads its environment through this function, so the result doesn't depend on the
    // machine running the test. Only LANG is set.
    const engine::AndroidBridge bridge([](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "LANG") return "pt_BR.UTF-8";
        return std::nullopt;
    });
    I18NMgr::Sources sources;
    // No table can be loaded here, which shows that the choice of language doesn't depend on its
    // texts being present.
    sources.loadText = [](std::string_view) { return std::optional<std::string>(); };
    sources.prefs = &m_Store;
    sources.deviceLanguage = [&bridge] { return bridge.GetLanguageFromResources(); };
    Mgr().UseSources(std::move(sources));
    Mgr().Init();
    EXPECT_EQ(Mgr().language(), AllLanguage::Portuguese);
    EXPECT_EQ(m_Store.GetString("save_lan"), "Portuguese");
}

TEST_F(I18NMgrTest, AMissingKeyGivesNoKeyAndNeverTheFallbackText) {
    // The fallback works per table, not per key. Spanish has a table, so its missing key gives
    // "no_" and the name, even though English has "Hard".
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::Spanish, LanguageDefine::Gamepage_Hard), "no_Gamepage_Hard");
    EXPECT_TRUE(m_Log.Contains("no language key:Gamepage_Hard"));
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::English, LanguageDefine::Gamepage_Hard), "Hard");
    // A table naming a key twice keeps the first text.
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::Spanish, LanguageDefine::Gamepage_Easy), "Fácil");
    EXPECT_TRUE(m_Log.Contains("Spanish table names Gamepage_Easy twice"));
    // Names: a name that is no key gives no_<name> without a log line.
    m_Log.Clear();
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::English, std::string_view("NotAKey")), "no_NotAKey");
    EXPECT_TRUE(m_Log.Lines().empty());
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::English, std::string_view("Gamepage_Hard")), "Hard");
    // An empty table is never stored: the language counts as having none.
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::Indonesian, LanguageDefine::Gamepage_Hard), "Hard");
    EXPECT_FALSE(Mgr().IsLoaded(AllLanguage::Indonesian));
}

TEST_F(I18NMgrTest, ALanguageWithoutATableFallsBackAndIsTriedAgainAtEachLookup) {
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::Thai, LanguageDefine::Gamepage_Hard), "Hard");
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::Thai, LanguageDefine::Gamepage_Hard), "Hard");
    // Two lookups gave two loads: a failure isn't remembered, so a table that turns up later would
    // be found. English loaded once and was kept.
    EXPECT_EQ(m_Loads["Localization/Thai/strings"], 2);
    EXPECT_EQ(m_Log.Count("no Thai config!!!"), 2);
    EXPECT_EQ(m_Loads["Localization/English/strings"], 1);
    // The Force variant skips both the fallback and the "no_" text, so a caller can tell that the
    // language itself has nothing.
    EXPECT_FALSE(Mgr().ForceGetFormatLanguageStr(AllLanguage::Thai, "Gamepage_Hard").has_value());
    EXPECT_EQ(Mgr().ForceGetFormatLanguageStr(AllLanguage::English, "Gamepage_Hard"), "Hard");
}

TEST_F(I18NMgrTest, FormatsOnlyWithArgumentsAndABadFormatGivesNoKey) {
    EXPECT_EQ(Mgr().GetCurrentLanguageStr(LanguageDefine::Gamepage_Level, 7), "Level 7");
    // Without arguments the text is not formatted at all, so the placeholder comes back as
    // written.
    EXPECT_EQ(Mgr().GetCurrentLanguageStr(LanguageDefine::Gamepage_Level), "Level {0}");
    // The static form and the CustomExtensions one below give the same kind of result without the
    // caller holding the manager.
    EXPECT_EQ(I18NMgr::GetCurStr(LanguageDefine::Gamepage_Level, "x"), "Level x");
    EXPECT_EQ(fw::CustomExtensions::GetCurrentLanguageStr(LanguageDefine::Gamepage_Level, 3), "Level 3");
    EXPECT_EQ(Mgr().GetCurrentLanguageStr(LanguageDefine::None), "no_None");
    m_Log.Clear();
    // The Spanish text needs {0} and {1} but gets one argument. The formatting error is logged and
    // the result becomes the missing-key text, not a half-filled sentence.
    EXPECT_EQ(Mgr().GetFormatLanguageStr(AllLanguage::Spanish, LanguageDefine::ChessPuzzle_Gamepage_Title,
                                         std::array<fw::FormatArg, 1>{fw::FormatArg(3)}),
              "no_ChessPuzzle_Gamepage_Title");
    EXPECT_TRUE(m_Log.Contains("i18n error key=ChessPuzzle_Gamepage_Title:"));
    EXPECT_TRUE(m_Log.Contains("no language key:ChessPuzzle_Gamepage_Title"));
}

TEST_F(I18NMgrTest, ChangingLanguageStoresItAndTellsTheBusOnlyOnAChange) {
    engine::Runtime runtime;
    int events = 0;
    // Kept as a named object because UnRegister below is given the same one. It refers to the
    // local counter, so it must leave the bus before the test returns.
    const fw::OnEvent listener = [&](int, fw::EventParams) { ++events; };
    fw::EnumEventSystem::S().Register(fw::EngineEventID::OnLanguageChange, listener);
    Mgr().ChangeLanguage(AllLanguage::English);
    // English was already the language, so nothing is announced.
    EXPECT_EQ(events, 0);
    Mgr().ChangeLanguage(AllLanguage::Spanish);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(m_Store.GetString("save_lan"), "Spanish");
    // The change loads the new table itself, with no lookup needed first.
    EXPECT_TRUE(Mgr().IsLoaded(AllLanguage::Spanish));
    EXPECT_TRUE(m_Log.Contains("change language:Spanish"));
    fw::EnumEventSystem::S().UnRegister(fw::EngineEventID::OnLanguageChange, listener);
}

TEST_F(I18NMgrTest, CodesAndPaths) {
    EXPECT_EQ(I18NMgr::GetLanCode(AllLanguage::Malaysia), "ms");
    EXPECT_EQ(I18NMgr::GetLanCode(AllLanguage::Unknown), "");
    EXPECT_EQ(I18NMgr::GetLanguageByCode("in"), AllLanguage::Indonesian);
    // Indonesian has an older code, "in", and a newer one, "id"; devices may report either.
    EXPECT_EQ(I18NMgr::GetLanguageByCode("id"), AllLanguage::Indonesian);
    // The match is case-sensitive, so callers have to lower the code first.
    EXPECT_EQ(I18NMgr::GetLanguageByCode("EN"), AllLanguage::Unknown);
    // The extension is dropped, which gives the same form of path that the loader receives.
    EXPECT_EQ(I18NMgr::GetLocalizationResourcesFilePath(AllLanguage::English, "strings.json"),
              "Localization/English/strings");
}

TEST_F(I18NMgrTest, AutoTranslateTextFollowsLanguageChanges) {
    engine::Runtime runtime;
    engine::SceneObject& label = engine::SceneObject::Create("Label");
    // Kept inactive while the components are added and set up, so that activation runs with the
    // key and type already in place.
    label.SetActive(false);
    auto& text = label.AddComponent<engine::Text>();
    auto& auto_ = label.AddComponent<fw::AutoTranslateText>();
    auto_.key = LanguageDefine::Gamepage_Easy;
    auto_.type = fw::TransTxtPostType::Capital1stAny;
    label.SetActive(true);
    // The type capitalises each word: the table's "easy mode" becomes "Easy Mode".
    EXPECT_EQ(text.GetText(), "Easy Mode");

    Mgr().ChangeLanguage(AllLanguage::Spanish);
    EXPECT_EQ(text.GetText(), "Fácil");
    label.SetActive(false);
    Mgr().ChangeLanguage(AllLanguage::English);
    EXPECT_EQ(text.GetText(), "Fácil");  // not listening while disabled
    // Becoming active again translates at once, which makes up for the change missed while
    // disabled.
    label.SetActive(true);
    EXPECT_EQ(text.GetText(), "Easy Mode");

    auto_.type = fw::TransTxtPostType::ToUpper;
    // The argument goes in before the type is applied: "Level {0}" becomes "Level 9", then "LEVEL
    // 9".
    auto_.SetKeyValue(LanguageDefine::Gamepage_Level, {"9"});
    EXPECT_EQ(text.GetText(), "LEVEL 9");
    // None empties the label here, while the manager itself would answer "no_None".
    auto_.SetKeyValue(LanguageDefine::None, {});
    EXPECT_EQ(text.GetText(), "");

    engine::SceneObject& bare = engine::SceneObject::Create("Bare");
    bare.AddComponent<fw::AutoTranslateText>();
    EXPECT_TRUE(m_Log.Contains("Not Find Text Component On:Bare"));
}

// The shipped tables: every key in English, Spanish and Portuguese, with the same placeholders.
TEST(ShippedStringTables, EveryKeyInEveryLanguageWithTheSamePlaceholders) {
    // Climbs from this source file through runtime, framework and tests to the project root, so
    // the sources must still lie where they were compiled.
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
                      "res/Resources/Localization";
    std::map<std::string, std::map<std::string, std::set<std::string>>> placeholders;  // key -> language -> set
    // Matches an opening brace, digits and all up to the closing brace. "{0:N2}" counts as a
    // whole, so a format that differs between languages is noticed as well.
    const std::regex item(R"(\{\d+[^}]*\})");
    for (const char* language : {"English", "Spanish", "Portuguese"}) {
        std::ifstream in(root / language / "strings.json");
        ASSERT_TRUE(in) << language;
        std::stringstream text;
        text << in.rdbuf();
        const auto doc = fw::JsonHelper::ToObject(text.str());
        ASSERT_TRUE(doc && doc->is_array()) << language;
        std::set<std::string> keys;
        for (const auto& record : *doc) {
            const std::string key = record.at("key").get<std::string>();
            const std::string data = record.at("data").get<std::string>();
            EXPECT_TRUE(fw::EnumFromName<LanguageDefine>(key).has_value()) << key;
            EXPECT_TRUE(keys.insert(key).second) << language << " names " << key << " twice";
            EXPECT_FALSE(data.empty()) << language << " " << key;
            // The subscript creates an empty set even for a text without placeholders, so the key
            // still counts for this language in the check of three below.
            auto& found = placeholders[key][language];
            for (auto it = std::sregex_iterator(data.begin(), data.end(), item); it != std::sregex_iterator(); ++it) {
                // A set ignores order and repeats, so a translation may move its placeholders
                // around.
                found.insert(it->str());
            }
        }
        // Names are already checked to be known and unique, so an equal count means that no key is
        // left out.
        EXPECT_EQ(keys.size(), fw::EnumEntries<LanguageDefine>().size() - 1) << language;  // all but None
    }
    for (const auto& [key, byLanguage] : placeholders) {
        EXPECT_EQ(byLanguage.size(), 3u) << key;
        // For a key that a language lacks, at() throws and so fails the test; the size check
        // before it has then already named the key.
        EXPECT_EQ(byLanguage.at("English"), byLanguage.at("Spanish")) << key;
        EXPECT_EQ(byLanguage.at("English"), byLanguage.at("Portuguese")) << key;
    }
}

}  // namespace
