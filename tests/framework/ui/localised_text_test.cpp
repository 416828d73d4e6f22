// The localised text widgets over fixture tables: following language changes, keys by name,
// plain texts, case transforms.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/widgets/my_text.h"
#include "framework/ui/widgets/my_tmp.h"
#include "tests/support/temp_dir.h"

namespace {

using fw::AllLanguage;
using fw::LanguageDefine;

// The i18n manager is one shared instance reached through S(), so each test feeds it this
// fixture's own tables and a preference file in a temporary directory. m_Store is built from m_Dir
// and must stay declared after it.
class LocalisedTextTest : public ::testing::Test {
protected:
    LocalisedTextTest() {
        fw::I18NMgr::Sources sources;
        sources.loadText = [this](std::string_view path) -> std::optional<std::string> {
            const auto it = m_Tables.find(std::string(path));
            // A path outside m_Tables counts as a missing table and gives nullopt, not an empty
            // text.
            if (it == m_Tables.end()) return std::nullopt;
            return it->second;
        };
        sources.prefs = &m_Store;
        sources.deviceLanguage = [] { return std::string(); };
        fw::I18NMgr::S().UseSources(std::move(sources));
    }
    // The manager outlives the fixture, while its sources capture this and point at m_Store, so
    // they are dropped here, before the members are destroyed.
    ~LocalisedTextTest() override { fw::I18NMgr::S().UseSources({}); }

    template <class T>
    T& Make(LanguageDefine key, bool onlyText = false) {
        engine::SceneObject& o = engine::SceneObject::CreateWith<engine::RectTransform>("text");
        // The object is inactive while the component is added, so that key and isOnlyText are in
        // place before the first enable, which is when a text translates itself.
        o.SetActive(false);
        T& text = o.AddComponent<T>();
        text.key = key;
        text.isOnlyText = onlyText;
        o.SetActive(true);
        return text;
    }

    tovex_test::TempDir m_Dir;
    engine::PreferenceStore m_Store{m_Dir / "prefs.sqlite3"};
    std::map<std::string, std::string> m_Tables{
        {"Localization/English/strings",
         R"([{"key": "Gamepage_Easy", "data": "easy MODE"}, {"key": "Gamepage_Level", "data": "Level {0}"}])"},
        {"Localization/Spanish/strings", R"([{"key": "Gamepage_Easy", "data": "fácil"}])"}};
    engine::Runtime m_Runtime;
};

TEST_F(LocalisedTextTest, MyTMPFollowsLanguageChangesWhileEnabled) {
    fw::MyTMP& text = Make<fw::MyTMP>(LanguageDefine::Gamepage_Easy);
    EXPECT_EQ(text.GetText(), "easy MODE");
    fw::I18NMgr::S().ChangeLanguage(AllLanguage::Spanish);
    EXPECT_EQ(text.GetText(), "fácil");
    text.Owner().SetActive(false);
    fw::I18NMgr::S().ChangeLanguage(AllLanguage::English);
    EXPECT_EQ(text.GetText(), "fácil") << "a disabled text does not listen";
    text.Owner().SetActive(true);
    EXPECT_EQ(text.GetText(), "easy MODE") << "enabling translates";
    fw::I18NMgr::S().ChangeLanguage(AllLanguage::Spanish);
    EXPECT_EQ(text.GetText(), "fácil");
}

TEST_F(LocalisedTextTest, MyTMPLooksUpAKeyByNameAndAppliesItsCaseTransform) {
    fw::MyTMP& byName = Make<fw::MyTMP>(LanguageDefine::None);
    // Both fields take effect at the next ReTranslation. With the key at None the text is looked
    // up by languageKey, and the transform then raises the first letter of each word and lowers
    // the rest: "easy MODE" becomes "Easy Mode".
    byName.type = fw::TransTxtPostType::Capital1stAny;
    byName.languageKey = "Gamepage_Easy";
    byName.ReTranslation();
    EXPECT_EQ(byName.GetText(), "Easy Mode");
    byName.languageKey = "Not_A_Key";
    byName.ReTranslation();
    // A missing key yields "no_" plus its name. An underscore does not start a new word, so just
    // the leading n is raised.
    EXPECT_EQ(byName.GetText(), "No_not_a_key") << "the missing-key text goes through the transform too";
    byName.type = fw::TransTxtPostType::None;
    byName.ReTranslation();
    EXPECT_EQ(byName.GetText(), "no_Not_A_Key");
    byName.SetKeyValue(LanguageDefine::Gamepage_Level, {"7"});
    EXPECT_EQ(byName.GetText(), "Level 7");
    byName.SetText("set by code");
    EXPECT_EQ(byName.GetText(), "set by code");
    EXPECT_GT(byName.GetPreHeight(), 0);
}

TEST_F(LocalisedTextTest, APlainTextKeepsWhatItWasGiven) {
    fw::MyText& plain = Make<fw::MyText>(LanguageDefine::Gamepage_Easy, true);
    plain.SetText("typed");
    fw::I18NMgr::S().ChangeLanguage(AllLanguage::Spanish);
    EXPECT_EQ(plain.GetText(), "typed");
    fw::MyText& translated = Make<fw::MyText>(LanguageDefine::Gamepage_Easy);
    // Set after Make has already enabled the text, so the transform first shows when the change to
    // English translates it again.
    translated.type = fw::TransTxtPostType::ToUpper;
    fw::I18NMgr::S().ChangeLanguage(AllLanguage::English);
    EXPECT_EQ(translated.GetText(), "EASY MODE");
    EXPECT_EQ(plain.GetText(), "typed");
}

}  // namespace
