#pragma once
// The chess board's message dispatcher: a map from message type to the (receiver, callback) pairs
// registered for it. The cell and piece views register when they wake and remove themselves when
// destroyed; the board controller and the move history send. Receivers are held as handles, so a
// receiver freed without removing itself is pruned at the next dispatch, never called. One lives
// in the chess context for the whole process. Main thread only.

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <map>
#include <string_view>
#include <vector>

namespace games::chess {

enum class ECustomMessageType {
    NULL_ = 0,  // refused
    ShowTips = 1,
    ResertBoardState = 2,      // every cell: back to plain (a Hint argument keeps hint and check marks)
    RefreshExp = 3,
    AITipsState = 4,
    RefreshTipsProperty = 5,
    RefreshCancelProperty = 6,
    RefreshPiecesImage = 7,    // every cell and piece: the style's images again
    MoveTrace = 8,             // every cell: the last move's marks (old x, old y, new x, new y)
    RefreshIsMovedTwoSteps = 9,
};

// The type's name as the log writes it ("NULL" for the refused type).
std::string_view MessageTypeName(ECustomMessageType type);

// A message's values; empty when it carries none. Cell states travel as their numbers.
using MsgParams = std::vector<int>;
using DelegateCustomMessage = engine::Delegate<void(const MsgParams&)>;

struct LogicMsgHandler {
    engine::Ref<engine::Object> m_Receiver;
    DelegateCustomMessage m_Callback;
};

class MurnMsgDispatcher {
public:
    // Registers the pair for the type; the same receiver with an equal callback (the same member
    // function of the same object, engine::BindDelegate) is registered once. NULL logs "error msg
    // type is NULL", a missing callback "none call back!!"; neither registers anything.
    void AddMessageHandler(engine::Object& self, ECustomMessageType type, DelegateCustomMessage callback);
    // Every pair of this receiver, of every type.
    void RemoveAllMessageHandler(const engine::Object& self);
    // The receiver's pairs of one type; NULL logs.
    void RemoveMessageHandler(const engine::Object& self, ECustomMessageType type);
    // Calls the type's handlers from the last registered to the first, with `params`; a handler
    // whose receiver is gone is removed instead. NULL logs; a type nobody registered does nothing.
    void DispatchMessage(ECustomMessageType type, const MsgParams& params = {});

    // The pairs registered for the type (tests).
    std::size_t HandlerCount(ECustomMessageType type) const;
    void Clear() { m_Handlers.clear(); }

private:
    std::map<ECustomMessageType, std::vector<LogicMsgHandler>> m_Handlers;
};

}  // namespace games::chess
