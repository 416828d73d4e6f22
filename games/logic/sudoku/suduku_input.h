#pragma once
// The number pad: SudukuInput holds the nine SudukuNumber buttons (each with its digit, set in the
// page's template) and raises OnInputNumberClick(digit) for a press. In digit mode a button is on
// (alpha 1, its normal look) while the board still needs its digit; in notes mode the digits the
// selected cell may still take show the note look and the others are off (normal look, alpha
// 0.2); with nothing to enter every button is off. Main thread only.

#include <map>
#include <vector>

#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_behaviour.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"

namespace games::sudoku {

class SudukuNumber : public engine::UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kOffAlpha = 0.2f;

    int number = 0;
    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<fw::MyButton> button;
    engine::Ref<engine::Image> background;
    engine::Ref<fw::MyTMP> text;
    engine::SpritePtr normal, note;
    engine::Color normalColor{0.25f, 0.25f, 0.25f, 1};
    engine::Color noteColor{1, 1, 1, 1};

    engine::ListenerList<int> OnSudukuNumberClick;

    void UpdateInputMode(bool enabled);
    void UpdateNoteMode();
    bool Enabled() const;

protected:
    void Awake() override;

private:
    void OnClick();
    void Look(const engine::SpritePtr& sprite, engine::Color color, float alpha, bool on);
};

class SudukuInput : public engine::UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    std::vector<engine::Ref<SudukuNumber>> numbers;

    engine::ListenerList<int> OnInputNumberClick;

    void UpdateInputMode(const std::map<int, int>& left);
    void UpdateNoteMode(const std::vector<int>& digits);
    void UpdateCantInput();
    // The button of `digit`, or null.
    SudukuNumber* Number(int digit) const;

protected:
    void Awake() override;

private:
    void OnNumber(int digit);
};

}  // namespace games::sudoku
