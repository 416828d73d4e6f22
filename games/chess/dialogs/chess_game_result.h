#pragma once
// ChessGameResult: the result card of a chess puzzle: a wrong move (ShowLost) or a stalemate
// (ShowDraw), with Try Again. The card does not hide itself: its panel does, on OnGameTryAgain.
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"

namespace games::chess {

class ChessGameResult : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kEnterSeconds = 0.3f;

    ChessGameResult() : engine::Behaviour(engine::kHookNone) {}

    engine::ListenerList<> OnGameBack;  // no control of the card leads home
    engine::ListenerList<> OnGameTryAgain;

    // Parts of the template, not owned.
    engine::Ref<fw::MyTMP> title, message;
    engine::Ref<fw::MyButton> tryAgain;

    void ShowLost();
    void ShowDraw();
    void OnTryAgainClick();
    void PlayEnter();
    bool IsLost() const { return _lost; }

protected:
    void Awake() override;

private:
    void Show(bool lost);

    bool _lost = false;
};

}  // namespace games::chess
