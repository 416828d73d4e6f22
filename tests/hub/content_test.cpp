// The shipped content the hub starts on: the game list with its icons and colours, and the cipher
// settings.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/folders.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/json_helper.h"
#include "framework/runtime/secure_settings.h"
#include "framework/util/color_helper.h"
#include "hub/game_icon_helper.h"
#include "hub/game_list_mgr.h"
#include "hub/save_data.h"
#include "tests/hub/hub_store_fixture.h"

namespace {

using hub::GameType;

// Checks shipped data through the code that reads it. The first test loads the configured game
// list from the built application folder and tests each entry, gathering ids, ranks and types in
// sets to prove them distinct. The second writes progress under one set of secure settings and
// reads it under the shipped ones. Both change process-wide state, the application folder or the
// store pointer, and reset it in their last line.
TEST(ContentTest, TheGameListNamesTwentyEightDistinctListedGamesWithIconsAndColours) {
    engine::Runtime runtime;
    engine::folders::SetApplicationFolder(tovex_test::BuiltResources().parent_path());
    const auto list = hub::GameListMgr::LoadConfiguredList();
    ASSERT_EQ(list.size(), 28u);
    // Sets drop duplicates, so a size of 28 after the loop means that no two games share a value.
    std::set<int> ids, ranks;
    std::set<GameType> types;
    for (const auto& game : list) {
        SCOPED_TRACE(game.type);
        const GameType type = game.GetGameType();
        EXPECT_NE(type, GameType::None);
        // These types exist in the enum but must stay out of the list.
        EXPECT_NE(type, GameType::BubbleShooter);
        EXPECT_NE(type, GameType::HammerHit);
        EXPECT_NE(type, GameType::FruitDuel);
        types.insert(type);
        ids.insert(game.id);
        ranks.insert(game.rank);
        // Both text keys derive from the type name: "Snake" needs "Snake_Title" and
        // "Snake_Description".
        EXPECT_EQ(game.title_key, game.type + "_Title");
        EXPECT_EQ(game.description_key, game.type + "_Description");
        EXPECT_TRUE(fw::ColorHelper::TryParseHtmlString(game.background).has_value());
        EXPECT_TRUE(fw::ColorHelper::TryParseHtmlString(game.gameBackground).has_value());
        const auto icon = hub::GameIconHelper::S().LoadIcon(game.icon);
        ASSERT_NE(icon, nullptr);
        // A zero pivot and a rect as wide as the texture mean that the sprite starts at the corner
        // and spans the full width.
        EXPECT_EQ(icon->Pivot().x, 0);
        EXPECT_EQ(icon->Pivot().y, 0);
        EXPECT_EQ(icon->GetRect().width, static_cast<float>(icon->GetTexture()->Width()));
        const bool levelGame = type == GameType::ColorConnect || type == GameType::TwoDots || type == GameType::WordSearch ||
                               type == GameType::WaterSort || type == GameType::DrawOneLine || type == GameType::ChessPuzzle;
        // Compared both ways: the six types above must report levels and all others must not.
        EXPECT_EQ(game.GetLevelModel(), levelGame);
        if (type == GameType::DrawOneLine) {
            EXPECT_TRUE(game.easy == game.medium && game.medium == game.hard);
        }
    }
    EXPECT_EQ(types.size(), 28u);
    EXPECT_EQ(ids.size(), 28u);
    EXPECT_EQ(ranks.size(), 28u);
    // An unknown icon path answers null, not a substitute picture.
    EXPECT_EQ(hub::GameIconHelper::S().LoadIcon("Resources/Icons/NoSuchGame"), nullptr);
    engine::folders::SetApplicationFolder({});
}

// A store written under another pass phrase opens with its defaults, and nothing is lost to it.
TEST(ContentTest, AStoreWrittenUnderAnotherPassPhraseOpensWithDefaults) {
    tovex_test::TempDir data;
    engine::Runtime runtime;
    engine::PreferenceStore prefs(data / "prefs.sqlite3");
    fw::CSecurePrefs::UseStore(&prefs);
    fw::SecureSettings other{"AnotherKey123456", "AnotherJsonKey", "AnotherJsonIv"};
    fw::SecureSettings::Install(other);
    // 9 and 0.3 differ from the defaults 1 and 1.0, so a value that was still readable would show
    // up below.
    hub::SaveData::SaveChessLevel(hub::GameDifficulty::Easy, 9);
    hub::SaveData::GameVolume(0.3f);
    // Only the settings change; the store stays open with the old records in it, which now cannot
    // be read.
    tovex_test::InstallShippedSecureSettings();
    EXPECT_EQ(hub::SaveData::GetChessLevel(hub::GameDifficulty::Easy), 1);
    EXPECT_FLOAT_EQ(hub::SaveData::GameVolume(), 1.0f);
    // Unhooked before prefs leaves scope, so that no pointer to a destroyed store remains.
    fw::CSecurePrefs::UseStore(nullptr);
}

}  // namespace
