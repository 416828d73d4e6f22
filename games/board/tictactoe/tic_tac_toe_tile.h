#pragma once
// TicTacToeTile: one cell of the tic-tac-toe board, a button with its two marks (the cross X and
// the nought O, child objects of the tile's layout). It carries its own x and y (0 to 2) and
// raises OnTileClick with itself when clicked while empty; a marked tile ignores clicks. Marks grow
// from scale 0 to 1 in 0.2 s when shown and shrink away in 1 s on an animated reset. Main thread.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "games/board/tictactoe/board_map.h"

namespace games::tictactoe {

class TicTacToeTile : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    // Seconds of scaled time of the show and of the animated reset.
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kResetSeconds = 1.0f;

    TicTacToeTile() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::SceneObject> O;  // the nought; part of the tile's layout, not owned
    engine::Ref<engine::SceneObject> X;  // the cross; likewise
    int x = 0;
    int y = 0;
    // Raised with this tile when it is clicked while empty.
    engine::ListenerList<TicTacToeTile*> OnTileClick;

    // The mark shown: TileStateNormal, TileStateRed or TileStateBlue.
    int State() const { return _state; }
    Cell GetCell() const { return {x, y}; }

    // 0 hides both marks; 1 shows the cross, 2 the nought, each growing in. Other values: nothing.
    void UpdateState(int state);
    // Empty again; with anim both marks shrink away and are hidden when that ends.
    void Reset(bool anim);
    // A click of the tile's button.
    void OnClick();

protected:
    void Awake() override;

private:
    void ShowMark(engine::SceneObject* mark, bool show);

    int _state = TileStateNormal;
};

}  // namespace games::tictactoe
