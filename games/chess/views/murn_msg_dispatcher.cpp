/*
 * Stores handlers per message type and calls them synchronously, newest first. Registration and
 * removal edit the same lists that a dispatch walks, so the dispatch loop is written to survive
 * handlers that change them midway. Entries of dead receivers stay in a list until a dispatch of
 * that type reaches them or a removal matches their address.
 */
#include "games/chess/views/murn_msg_dispatcher.h"

#include "framework/util/log.h"

#include <algorithm>
#include <string>

namespace games::chess {
namespace {

void LogNullType(ECustomMessageType type) {
    fw::Log::e("error msg type is " + std::string(MessageTypeName(type)), fw::LogFlag::Error);
}

}  // namespace

std::string_view MessageTypeName(ECustomMessageType type) {
    switch (type) {
        case ECustomMessageType::NULL_: return "NULL";
        case ECustomMessageType::ShowTips: return "ShowTips";
        case ECustomMessageType::ResertBoardState: return "ResertBoardState";
        case ECustomMessageType::RefreshExp: return "RefreshExp";
        case ECustomMessageType::AITipsState: return "AITipsState";
        case ECustomMessageType::RefreshTipsProperty: return "RefreshTipsProperty";
        case ECustomMessageType::RefreshCancelProperty: return "RefreshCancelProperty";
        case ECustomMessageType::RefreshPiecesImage: return "RefreshPiecesImage";
        case ECustomMessageType::MoveTrace: return "MoveTrace";
        case ECustomMessageType::RefreshIsMovedTwoSteps: return "RefreshIsMovedTwoSteps";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Unknown";
}

void MurnMsgDispatcher::AddMessageHandler(engine::Object& self, ECustomMessageType type,
                                          DelegateCustomMessage callback) {
    if (type == ECustomMessageType::NULL_) {
        LogNullType(type);
        return;
    }
    if (!callback) {
        fw::Log::e("none call back!!", fw::LogFlag::Error);
        return;
    }
    std::vector<LogicMsgHandler>& list = m_Handlers[type];
    const bool present = std::any_of(list.begin(), list.end(), [&](const LogicMsgHandler& h) {
        // The address alone is not enough: a new object can occupy the memory of a freed one, and
        // the dead entry must not block its registration.
        return h.m_Receiver.Raw() == &self && h.m_Receiver.IsAlive() && h.m_Callback == callback;
    });
    if (!present) list.push_back({engine::Ref<engine::Object>(&self), std::move(callback)});
}

void MurnMsgDispatcher::RemoveAllMessageHandler(const engine::Object& self) {
    // Emptied lists stay in the map, so a dispatch that is running can still look its type up.
    for (auto& [type, list] : m_Handlers) {
        std::erase_if(list, [&](const LogicMsgHandler& h) { return h.m_Receiver.Raw() == &self; });
    }
}

void MurnMsgDispatcher::RemoveMessageHandler(const engine::Object& self, ECustomMessageType type) {
    if (type == ECustomMessageType::NULL_) {
        LogNullType(type);
        return;
    }
    const auto it = m_Handlers.find(type);
    if (it == m_Handlers.end()) return;
    std::erase_if(it->second, [&](const LogicMsgHandler& h) { return h.m_Receiver.Raw() == &self; });
}

void MurnMsgDispatcher::DispatchMessage(ECustomMessageType type, const MsgParams& params) {
    if (type == ECustomMessageType::NULL_) {
        LogNullType(type);
        return;
    }
    // Uses find rather than the index operator so that sending a type nobody registered does not
    // create an empty list.
    const auto it = m_Handlers.find(type);
    if (it == m_Handlers.end()) return;
    // Newest first, by index: a handler may register or remove handlers while it runs, so the
    // list is looked up again after every call.
    for (std::size_t i = it->second.size(); i-- > 0;) {
        // The iterator is not used after the loop starts, because a handler may call Clear;
        // indexing then just creates an empty list.
        std::vector<LogicMsgHandler>& list = m_Handlers[type];
        // The list can shrink by several entries in one call. If the handler at 2 removes all
        // three, indexes 1 and 0 are skipped here.
        if (i >= list.size()) continue;
        if (!list[i].m_Receiver.IsAlive()) {
            // Erasing at i shifts only the entries above it, which this walk has already passed.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Copied because the handler may remove itself or make the vector grow, either of which
        // would destroy the stored delegate while it runs.
        const DelegateCustomMessage callback = list[i].m_Callback;
        callback(params);
    }
}

std::size_t MurnMsgDispatcher::HandlerCount(ECustomMessageType type) const {
    // Counts entries whose receiver has died but has not been pruned yet.
    const auto it = m_Handlers.find(type);
    return it == m_Handlers.end() ? 0 : it->second.size();
}

}  // namespace games::chess
