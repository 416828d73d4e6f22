/*
 * Hands the static type descriptions of four chess components to the engine's registry in one
 * call, which has to run before anything looks these types up there.
 */
#include "games/chess/chess_types.h"

#include "engine/core/field_table.h"
#include "games/chess/chess_ai.h"
#include "games/chess/game_handle.h"
#include "games/chess/views/board_view_item.h"
#include "games/chess/views/pieces_view_item.h"

namespace games::chess {

void RegisterChessTypes() {
    for (const engine::TypeInfo* t : {&BoardViewItem::StaticType(), &PiecesViewItem::StaticType(),
                                      &GameHandle::StaticType(), &ChessAI::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
}

}  // namespace games::chess
