/*
 * Draws one board cell from the SudokuCell given to Show, flashes it on request and passes taps
 * on. The tile keeps only its position, not the cell, so a changed cell looks different only after
 * another Show. A tap goes from the button through OnClick to the OnSudokuTile listeners, who get
 * the tile and can ask At for its position. Reset drops those listeners and the position but keeps
 * the button hook, so a reused tile needs InitNumber and a new listener.
 */
#include "games/logic/sudoku/sudoku_tile.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"
#include "framework/util/color_helper.h"

namespace games::sudoku {
namespace {

// Digits and notes in colours that stand out on every cell background (white, "#DDF2FF",
// "#8EE7FF" and "#FFC0BD"): 3:1 for the digits, 4.5:1 for the small notes.
constexpr const char* kGivenDigit = "#404141";
constexpr const char* kRightDigit = "#0077D9";
constexpr const char* kWrongDigit = "#C00000";
constexpr const char* kUndoneDigit = "#D14537";
constexpr const char* kNote = "#505050";
constexpr const char* kSameNote = "#0055A8";

engine::Color Html(const char* text) { return fw::ColorHelper::GetColor(text); }

void SetShown(engine::Component* c, bool on) {
    if (c && c->Owner().ActiveSelf() != on) c->Owner().SetActive(on);
}

}  // namespace

const engine::TypeInfo& SudokuTile::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SudokuTile>("SudokuTile", &hub::NodeBase::StaticType())
                                             .Field("button", &SudokuTile::button)
                                             .Field("background", &SudokuTile::background)
                                             .Field("number", &SudokuTile::number)
                                             .Field("note", &SudokuTile::note)
                                             .Field("notes", &SudokuTile::notes)
                                             .Field("anim", &SudokuTile::anim);
    return info;
}

void SudokuTile::Awake() {
    hub::NodeBase::Awake();
    SetShown(anim.Get(), false);
    // Set only once a button was found, so a later Awake can still hook one.
    if (!_hooked) {
        if (fw::MyButton* b = button.Get()) {
            b->onClick.AddUnique(engine::BindDelegate<void()>(this, &SudokuTile::OnClick));
            _hooked = true;
        }
    }
}

void SudokuTile::OnClick() { OnSudokuTile.Invoke(this); }

void SudokuTile::Show(const SudokuCell& cell, int sameDigit) {
    if (engine::Image* bg = background.Get()) {
        const bool wrong = cell.IsWrong();
        switch (cell.state) {
        case SudokuTileState::None: bg->SetColor(Html("#FFFFFF")); break;
        case SudokuTileState::Selected:
        case SudokuTileState::Same: bg->SetColor(Html(wrong ? "#FFC0BD" : "#8EE7FF")); break;
        case SudokuTileState::HighLight: bg->SetColor(Html(wrong ? "#FFC0BD" : "#DDF2FF")); break;
        case SudokuTileState::Error: break;
        }
    }
    const int shown = cell.Shown();
    if (fw::MyTMP* label = number.Get()) {
        label->SetText(shown == 0 ? std::string() : std::to_string(shown));
        // The order decides: a given digit first, then a right entry, and undoneWrong counts only
        // for what is left. A blank cell gets a colour too, but has no text to show it.
        const char* colour = !cell.empty ? kGivenDigit : cell.IsRight() ? kRightDigit : cell.undoneWrong ? kUndoneDigit : kWrongDigit;
        label->SetColor(Html(colour));
    }
    const bool showNotes = cell.empty && cell.inputNumber == 0;
    SetShown(note.Get(), showNotes);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        fw::MyTMP* n = notes[k].Get();
        if (!n) continue;
        // Item 4 is digit 5 and tests bit 5: the bits are numbered by the digit itself, so bit 0
        // is not read.
        const int digit = static_cast<int>(k) + 1;
        const bool on = showNotes && cell.notes.test(static_cast<std::size_t>(digit));
        SetShown(n, on);
        if (on) n->SetColor(Html(digit == sameDigit ? kSameNote : kNote));
    }
}

void SudokuTile::PlayCorrectAnim() {
    engine::Image* flash = anim.Get();
    if (!flash) return;
    // The growth runs on the transform and the fade on the image, so both targets must be stopped
    // or an earlier flash would work against this one.
    engine::Tweens::KillTweensOf(&flash->GetTransform());
    engine::Tweens::KillTweensOf(static_cast<const engine::Object*>(flash));
    flash->Owner().SetActive(true);
    engine::Color c = flash->GetColor();
    // A finished flash leaves the alpha at 0.
    c.a = 1;
    flash->SetColor(c);
    flash->GetTransform().SetLocalScale({0, 0, 1});
    engine::DoScale(flash->GetTransform(), 1.0f, kFlashGrow);
    // The fade waits 0.15 s, as long as the growth takes, and lasts 0.1 s, so a flash ends after
    // 0.25 s; the image then stays active but transparent.
    fw::TweenKit::DoFade(*flash, 0, kFlashFade).SetDelay(kFlashFadeDelay);
}

void SudokuTile::Reset() {
    // Not the node base's reset, which fades the cell out: a pooled cell comes back in the next
    // game as it is.
    if (engine::Image* flash = anim.Get()) {
        engine::Tweens::KillTweensOf(&flash->GetTransform());
        engine::Tweens::KillTweensOf(static_cast<const engine::Object*>(flash));
        SetShown(flash, false);
    }
    // Without this, listeners from the last game would still hear taps on the reused tile.
    OnSudokuTile.Clear();
    _at = {};
}

}  // namespace games::sudoku
