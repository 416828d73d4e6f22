#pragma once
// GameOver: the score dialog of the score games (2048, snake, hidden ghosts; fruit merging, sound
// memory and block puzzle when won). InitView updates the bests of the games whose bests it keeps,
// fills the last score and the bests of today, this week and all time, shows the difficulty and
// plays its entry animation (a task of this component, 1.05 s). Home reopens the home page and
// sends ToHome; Play again sends PlayAgain; either hides the dialog. Main thread only.

#include "engine/async/task.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite.h"
#include "hub/effect/effect_card.h"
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

class GameOver : public EffectCard {
    TOVEX_COMPONENT_TYPE()

public:
    engine::Ref<engine::CanvasGroup> background;
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::CanvasGroup> modeIconCanvas;
    engine::Ref<engine::CanvasGroup> modeCanvas;
    engine::Ref<engine::CanvasGroup> difficultyCanvas;
    engine::Ref<engine::Transform> today;  // the three best-score rows
    engine::Ref<engine::Transform> week;
    engine::Ref<engine::Transform> allTime;
    engine::Ref<engine::SceneObject> anims;  // a decoration node
    engine::Ref<fw::MyTMP> score;
    engine::Ref<fw::MyTMP> todayMaxScore;
    engine::Ref<fw::MyTMP> weekMaxScore;
    engine::Ref<fw::MyTMP> allTimeMaxScore;
    engine::Ref<engine::Image> difficultyIcon;
    engine::Ref<fw::MyTMP> difficultyText;
    engine::Ref<fw::MyButton> home;
    engine::Ref<fw::MyButton> playAgain;
    engine::SpritePtr easy;
    engine::SpritePtr medium;
    engine::SpritePtr hard;

    void InitView(GameType type, GameDifficulty difficulty);
    void OnHome();
    void OnPlayAgain();

protected:
    void Start() override;

private:
    void FillScores();
    engine::Task<> PlayEntry();

    GameType _type = GameType::None;
    GameDifficulty _difficulty = GameDifficulty::None;
};

}  // namespace hub
