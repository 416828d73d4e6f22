#pragma once
// The success and failure dialogs of the puzzles.
//   PlayNext: a won (or, for the number puzzle and solitaire, any) game. Home reopens the home page
//   and sends ToHome; Next sends PlayNext.
//   GameFailed: a lost word-guess game, or minesweeper and sudoku after a declined revive; it fades
//   in over 0.5 s. Home and Next as PlayNext's.
// Either button hides the dialog. Main thread only.

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "hub/effect/dialog_events.h"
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

// What the two share: the Home and Next buttons and the game they close.
class OutcomeDialog : public EffectCard {
public:
    engine::Ref<fw::MyButton> home;
    engine::Ref<fw::MyButton> next;

    void OnHome();
    void OnNext();

protected:
    void Start() override;
    // Shows the dialog for `type`; the caller plays its sound and logs the shown event.
    void Open(GameType type, GameDifficulty difficulty);
    virtual void LogMoment(dialog_events::Moment moment) const = 0;

    GameType _type = GameType::None;
    GameDifficulty _difficulty = GameDifficulty::None;
};

class PlayNext : public OutcomeDialog {
    TOVEX_COMPONENT_TYPE()

public:
    void ShowPlayNext(GameType type, GameDifficulty difficulty);

protected:
    void LogMoment(dialog_events::Moment moment) const override;
};

class GameFailed : public OutcomeDialog {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kFadeSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> group;

    void ShowGameFailed(GameType type, GameDifficulty difficulty);

protected:
    void LogMoment(dialog_events::Moment moment) const override;
};

}  // namespace hub
