// Every sound clip name of the hub's constants has a synthesised clip description.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "hub/constants.h"

namespace {

// Gathers the clip names described in the JSON banks under tools/sounds, then looks each listed
// constant up among them. The check runs one way: a description that no constant in the list names
// still passes, and a constant left out of the list is not looked for.
TEST(SoundClipsTest, EveryClipNameHasASynthesisedSound) {
    using C = hub::Constants;
    // The list is kept by hand, so a new clip constant is covered only once it is added here and
    // the expected count further down is raised with it.
    const std::string_view names[] = {
        C::SoundButton,
        C::SoundLevelPassed,
        C::SoundGameFailed,
        C::SoundGameFailed1,
        C::SoundGameSucceed1,
        C::SoundGameSucceed2,
        C::SoundGameSucceed3,
        C::SoundGameFinished,
        C::SoundBlockFailed,
        C::SoundBlockTouch,
        C::SoundBlockTouchUp,
        C::SoundBlockSingle,
        C::SoundBlockMulti,
        C::SoundBlockCombo,
        C::SoundCheckersKing,
        C::SoundCheckesSelect,
        C::SoundCheckesMove,
        C::SoundCheckesEat,
        C::SoundChessPlayerMove,
        C::SoundChessAiMove,
        C::SoundDotBoxDrawRedLine,
        C::SoundDotBoxDrawBlueLine,
        C::SoundDotBoxCardRed,
        C::SoundDotBoxCardBlue,
        C::Sound2048CreateNew,
        C::Sound2048MergeNew,
        C::Sound2048Merge,
        C::Sound2048Undo,
        C::SoundRowLine,
        C::SoundRowDrop,
        C::SoundRowUp,
        C::SoundKnifeCountdown,
        C::SoundKnifeCountdownFinished,
        C::SoundKnifeSend,
        C::SoundKnifeHit,
        C::SoundKnifeFly,
        C::SoundKnifeStump,
        C::SoundLudoOver,
        C::SoundLudoEat,
        C::SoundLudoMove,
        C::SoundLudoEnter,
        C::SoundLudoDice6,
        C::SoundLudoDice,
        C::SoundMemoryStart,
        C::SoundMemoryTurn,
        C::SoundMemoryMatch,
        C::SoundMinesweeperFlag,
        C::SoundMinesweeperShovel,
        C::SoundMinesweeperBomb,
        C::SoundMinesweeperOpen,
        C::SoundSeaBattleWater,
        C::SoundSeaBattleTouch,
        C::SoundSeaBattleRoate,
        C::SoundSeaBattleHintShip,
        C::SoundSeaBattleHintWater,
        C::SoundSeaBattleHintCannon,
        C::SoundSnakeEat,
        C::SoundSnakeDie,
        C::SoundSnakeTurn,
        C::SoundSolitaireCard,
        C::SoundSolitaireOpen,
        C::SoundSolitaireReturn,
        C::SoundSoundMemoryRed,
        C::SoundSoundMemoryBlue,
        C::SoundSoundMemoryGreen,
        C::SoundSoundMemoryYellow,
        C::SoundSoundMemoryFailed,
        C::SoundSudokuEarse,
        C::SoundSudokuHeart,
        C::SoundSudokuInputFailed,
        C::SoundSudokuInputSuc,
        C::SoundSudokuLine,
        C::SoundSudokuNote,
        C::SoundSudokuSwitch,
        C::SoundTicTacToeBlue,
        C::SoundTicTacToeRed,
        C::SoundTicTacToeLine,
        C::WatermelonGroundSound,
        C::WatermelonSound,
        C::WaterSound,
        C::WaterSortFull,
        C::SoundWordGuessFailed,
        C::SoundYazyRoll,
        C::SoundYazyLock,
        C::SoundYazyKinds};
    // Three steps up from this source file, past tests/hub and tests, give the root of the source
    // tree, so the test depends on the path the compiler was given for it and not on a copied
    // resource folder.
    const auto folder = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "tools/sounds";
    std::set<std::string> described;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(file.path());
        // Each entry of the folder has to parse as a bank with a "sounds" array; anything else
        // placed there throws and fails the test.
        const nlohmann::json bank = nlohmann::json::parse(in);
        for (const auto& sound : bank.at("sounds")) {
            // The set spans all banks, so a name described twice fails here even when the two
            // descriptions are in different files.
            EXPECT_TRUE(described.insert(sound.at("name").get<std::string>()).second) << sound.at("name");
        }
    }
    EXPECT_EQ(std::size(names), 85u);
    // The set compares plain strings, so each view is copied into a string for the lookup.
    for (std::string_view name : names) EXPECT_TRUE(described.contains(std::string(name))) << name;
}

}  // namespace
