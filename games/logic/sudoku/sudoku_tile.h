#pragma once
// SudokuTile: one pooled cell of the sudoku board. It draws a SudokuCell: the background by its
// state (white; "#8EE7FF" selected or same digit, "#DDF2FF" in the selection's row, column and
// box, "#FFC0BD" for either when the cell holds a wrong entry; an Error state keeps the colour it
// had), the digit ("#404141" given, "#0077D9" right, "#C00000" wrong, "#D14537" for a wrong entry
// an undo put back while another cell was selected) or the notes ("#505050", the highlighted
// digit's "#0055A8"). A right entry flashes the `anim` image. Tapping raises OnSudokuTile.
// Every tween stops when the cell is reset (given back to the pool). Main thread only.

#include <vector>

#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/logic/sudoku/sudoku_game.h"
#include "hub/base/node_base.h"

namespace games::sudoku {

class SudokuTile : public hub::NodeBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kFlashGrow = 0.15f;
    static constexpr float kFlashFadeDelay = 0.15f;
    static constexpr float kFlashFade = 0.1f;

    // Parts of the cell template (not owned).
    engine::Ref<fw::MyButton> button;
    engine::Ref<engine::Image> background;
    engine::Ref<fw::MyTMP> number;
    engine::Ref<engine::RectTransform> note;
    std::vector<engine::Ref<fw::MyTMP>> notes;  // item k: the note of digit k + 1
    engine::Ref<engine::Image> anim;

    engine::ListenerList<SudokuTile*> OnSudokuTile;

    // The cell it shows (row x, column y).
    void InitNumber(Position at) { _at = at; }
    Position At() const { return _at; }
    // Draws `cell`; `sameDigit` is the digit whose notes are highlighted (0 for none).
    void Show(const SudokuCell& cell, int sameDigit);
    void PlayCorrectAnim();
    void Reset() override;

protected:
    void Awake() override;

private:
    void OnClick();

    Position _at;
    bool _hooked = false;
};

}  // namespace games::sudoku
