#pragma once
// SudokuHeart: one life on the sudoku page. Emptying a full heart plays the loss: a copy of the
// heart showing `anim` grows to 1.55 over 0.2 s, then after 0.3 s shrinks to 0, fades out and
// rises 150 units over 0.5 s, and is removed. Main thread only.

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_behaviour.h"

namespace games::sudoku {

class SudokuHeart : public engine::UIBehaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kGrow = 1.55f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kLeaveDelay = 0.3f;
    static constexpr float kLeaveSeconds = 0.5f;
    static constexpr float kRise = 150;

    engine::Ref<engine::Image> heart;
    engine::SpritePtr full, empty, anim;

    void UpdateToFull();
    void FullToEmpty();
    bool IsFull() const { return _isFull; }

private:
    bool _isFull = true;
};

}  // namespace games::sudoku
