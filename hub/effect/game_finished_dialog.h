#pragma once
// GameFinished: the two-player result dialog (tic-tac-toe, memory, chess, four in a row, dots and
// boxes, sea battle, the five-dice game, knife throwing, ludo, checkers). Against the computer a
// win shows the win node and its animation; otherwise a localised message tells the result. The
// background takes the `bot`, `red` or `blue` colour. Home reopens the home page and sends ToHome;
// Next sends PlayAgain; either hides the dialog. Main thread only.

#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_behaviour.h"
#include "hub/effect/dialog_events.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Transform;
}  // namespace engine

namespace fw {
class MyButton;
class MyTMP;
}  // namespace fw

namespace hub {

class GameFinished : public engine::UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kAnimSeconds = 0.3f;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::SceneObject> win;  // shown for a win against the computer
    engine::Ref<fw::MyTMP> message;
    engine::Ref<fw::MyTMP> message2;  // shown for a chess draw only
    engine::Ref<fw::MyButton> home;
    engine::Ref<fw::MyButton> next;
    engine::Ref<engine::CanvasGroup> HomeCanvasGroup;
    engine::Ref<engine::CanvasGroup> nextCanvasGroup;
    std::vector<engine::Ref<engine::Transform>> wins;  // the win decorations
    engine::Ref<engine::Transform> youWin;
    engine::Color bot{0.33f, 0.36f, 0.45f, 1};
    engine::Color red{0.87f, 0.27f, 0.27f, 1};
    engine::Color blue{0.23f, 0.47f, 0.87f, 1};

    void InitView(GameType type, GameModel model, GameDifficulty difficulty, GameResult result);
    void OnHome();
    void OnNext();

protected:
    void Start() override;

private:
    void ShowAgainstComputer();
    void ShowBetweenFriends();
    void ShowMessage(const char* keyName);
    void PlayWinAnimation();
    void PlayMessageAnimation();
    void Log(dialog_events::Moment moment) const;

    GameType _type = GameType::None;
    GameDifficulty _difficulty = GameDifficulty::None;
    GameResult _result = GameResult::None;
    bool _bot = false;  // the opponent is the computer
};

}  // namespace hub
