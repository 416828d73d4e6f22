/*
 * Keeps one cell's state and shows it with two mark objects. A click only raises OnTileClick and
 * changes nothing here, so the mark appears when a listener answers with UpdateState. Showing and
 * resetting both stop a mark's running tween first, so the latest call decides what is seen.
 */
#include "games/board/tictactoe/tic_tac_toe_tile.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/ui/widgets/my_button.h"

namespace games::tictactoe {

const engine::TypeInfo& TicTacToeTile::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<TicTacToeTile>("TicTacToeTile", &engine::Behaviour::StaticType())
                                             .Field("O", &TicTacToeTile::O)
                                             .Field("X", &TicTacToeTile::X)
                                             .Field("x", &TicTacToeTile::x)
                                             .Field("y", &TicTacToeTile::y);
    return info;
}

void TicTacToeTile::Awake() {
    // Hides any mark the layout left active, without animation.
    Reset(false);
    if (auto* button = Owner().GetComponent<fw::MyButton>()) button->AddListener([this] { OnClick(); });
}

void TicTacToeTile::OnClick() {
    if (_state == TileStateNormal) OnTileClick.Invoke(this);
}

void TicTacToeTile::ShowMark(engine::SceneObject* mark, bool show) {
    if (!mark) return;
    engine::Transform& t = mark->GetTransform();
    // A shrink left over from an animated reset would otherwise go on and hide the mark again when
    // it completes.
    engine::Tweens::KillTweensOf(&t);
    mark->SetActive(show);
    if (!show) return;
    t.SetLocalScale({0, 0, 0});
    engine::DoScale(t, 1.0f, kShowSeconds);
}

void TicTacToeTile::UpdateState(int state) {
    // Relies on the states being numbered 0 to 2 in order; -1 or 3 leaves both state and marks as
    // they are.
    if (state < TileStateNormal || state > TileStateBlue) return;
    _state = state;
    ShowMark(X.Get(), state == TileStateRed);
    ShowMark(O.Get(), state == TileStateBlue);
}

void TicTacToeTile::Reset(bool anim) {
    // The state is empty at once, so the tile accepts clicks while its old mark still shrinks.
    _state = TileStateNormal;
    for (engine::SceneObject* mark : {X.Get(), O.Get()}) {
        if (!mark) continue;
        engine::Transform& t = mark->GetTransform();
        engine::Tweens::KillTweensOf(&t);
        // A hidden mark has nothing to shrink, so it skips the tween even when anim is set.
        if (!anim || !mark->ActiveSelf()) {
            mark->SetActive(false);
            continue;
        }
        // The tween is linked to the mark's transform: it never calls back once the mark is gone.
        t.SetLocalScale(engine::Vector3::One());
        engine::DoScale(t, 0.0f, kResetSeconds).OnComplete([mark] { mark->SetActive(false); });
    }
}

}  // namespace games::tictactoe
