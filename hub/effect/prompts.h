#pragma once
// The effect panel's in-game prompts. Each is hidden until requested, shows itself (activating
// its node), reports its analytics event and answers through a game event on the bus; either of
// its buttons hides it again. The stored type stays until the next request and decides the
// analytics event of the button pressed. Buttons are attached when the component starts.
//   ContinuePuzzle: a saved, unfinished game was found. New: NewPuzzle; Continue: ContinueGame.
//   RestartGame: the restart confirmation. Cancel: no event; Restart: ReStart.
//   ConfirmQuit: the quit confirmation. Yes: Quit; No: CancelQuit.
// Main thread only.

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "hub/effect/effect_card.h"
#include "hub/game_type.h"

namespace fw {
class MyButton;
class MyTMP;
}  // namespace fw

namespace hub {

class ContinuePuzzle : public EffectCard {
    TOVEX_COMPONENT_TYPE()

public:
    engine::Ref<fw::MyButton> newGame;
    engine::Ref<fw::MyButton> continueGame;

    void ShowContinuePuzzle(GameType type);
    void OnNew();
    void OnContinue();
    GameType type() const { return _type; }

protected:
    void Start() override;

private:
    GameType _type = GameType::None;
};

class RestartGame : public EffectCard {
    TOVEX_COMPONENT_TYPE()

public:
    engine::Ref<fw::MyButton> cancel;
    engine::Ref<fw::MyButton> restart;

    void ShowRestartGame(GameType type);
    void OnCancel();
    void OnRestart();
    GameType type() const { return _type; }

protected:
    void Start() override;

private:
    GameType _type = GameType::None;
};

class ConfirmQuit : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    ConfirmQuit() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<fw::MyTMP> message;  // the layout's text
    engine::Ref<fw::MyButton> yes;
    engine::Ref<fw::MyButton> no;

    void Show(GameType type);
    void OnYes();
    void OnNo();
    GameType type() const { return _type; }

protected:
    void Start() override;

private:
    GameType _type = GameType::None;
};

}  // namespace hub
