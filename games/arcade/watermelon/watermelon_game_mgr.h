#pragma once
// WatermelonGameMgr: the fruit-merging bookkeeping that outlives the page: the thirteen fruit
// templates (dormant copies under the page that loaded them), the fruits in play in the order they
// were added (the held one among them), the highest level made this game (FruitLevels) and the
// difficulty. InitGame loads the templates when the page's UI is built; CloseGame, when the page
// closes, drops them and the list, and sets the closed flag that a pending creation reads.
// Main thread only.

#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/singleton.h"
#include "games/arcade/watermelon/watermelon_rules.h"
#include "hub/game_difficulty.h"

namespace fw {
class AbstractPage;
}

namespace games::watermelon {

class Fruit;

class WatermelonGameMgr : public fw::TSingleton<WatermelonGameMgr> {
public:
    // Loads "Fruit1" to "Fruit13" through the page's loader; a template that does not load leaves
    // its level empty (logged). Clears the closed flag.
    void InitGame(fw::AbstractPage& page);
    // A new game: the highest level back to 1, no fruits.
    void StartGame(hub::GameDifficulty difficulty);
    void AddFruit(Fruit& fruit);
    void RemoveFruit(const Fruit& fruit);
    // The fruits in play, oldest first (freed ones dropped).
    const std::vector<engine::Ref<Fruit>>& GetFruits();
    // The dormant template of a level, or null when its load failed or the level is out of range.
    engine::SceneObject* GetFruitTemplate(int level) const;
    int GetNextFruitId(RandomDraw& random) const { return _levels.Next(_difficulty, random); }
    int GetEasyRandomFruitLevel(RandomDraw& random) const { return EasyFruitLevel(_levels.Max(), random); }
    int GetMediumRandomFruitLevel(RandomDraw& random) const { return MediumFruitLevel(_levels.Max(), random); }
    int GetHardRandomFruitLevel(RandomDraw& random) const { return HardFruitLevel(_levels.Max(), random); }
    static int GetMergeFruitScore(int level) { return watermelon::GetMergeFruitScore(level); }
    int MaxLevel() const { return _levels.Max(); }
    // Released fruits become tappable (hammer mode), or not.
    void UpdateFruitClick();
    void RemoveAllFruitClick();
    // Raises the difficulty's stored bests to the last score (the hub's score page calls the same).
    static void UpdateScore(hub::GameDifficulty difficulty);
    void CloseGame();
    bool ClosedGame() const { return _closedGame; }
    hub::GameDifficulty Difficulty() const { return _difficulty; }

private:
    std::array<engine::Ref<engine::SceneObject>, kMaxFruitLevel + 1> _dict;
    std::vector<engine::Ref<Fruit>> _list;
    FruitLevels _levels;
    hub::GameDifficulty _difficulty = hub::GameDifficulty::None;
    bool _closedGame = false;
};

}  // namespace games::watermelon
