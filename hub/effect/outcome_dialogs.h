#pragma once
// The success and failure dialogs of the puzzles.
//   PlayNext: a won (or, for the number puzzle and solitaire, any) game. Home reopens the home page
//   and sends ToHome; Next sends PlayNext.
//   GameFailed: a lost word-guess game, or minesweeper and sudoku after a declined revive; it fades
//   in over 0.5 s. Home and Next as PlayNext's.
// Either button hides the dialog. Main thread only.

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "hub/effect/effect_card.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace engine {
class CanvasGroup;
}

namespace fw {
class MyButton;
}

namespace hub {

class PlayNext : public EffectCard {
    TOVEX_COMPONENT_TYPE()

public:
    engine::Ref<fw::MyButton> home;
    engine::Ref<fw::MyButton> next;

    void ShowPlayNext(GameType type, GameDifficulty difficulty);
    void OnHome();
    void OnNext();

protected:
    void Start() override;

private:
    GameType _type = GameType::None;
    GameDifficulty _difficulty = GameDifficulty::None;
};

class GameFailed : public EffectCard {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kFadeSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<fw::MyButton> home;
    engine::Ref<fw::MyButton> next;

    void ShowGameFailed(GameType type, GameDifficulty difficulty);
    void OnHome();
    void OnNext();

protected:
    void Start() override;

private:
    GameType _type = GameType::None;
    GameDifficulty _difficulty = GameDifficulty::None;
};

}  // namespace hub
