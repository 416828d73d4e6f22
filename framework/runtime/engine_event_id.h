#pragma once
// The framework's own messages on the game-wide event bus, far above the games' keys.

#include "framework/util/enum_table.h"

namespace fw {

#define FW_ENGINE_EVENT_IDS(X) \
    X(OnPanelUpdate, 1000000) X(BackKeyDown, 1000001) X(OnDateUpdate, 1000002) X(OnLanguageChange, 1000003)
enum class EngineEventID : int { FW_ENGINE_EVENT_IDS(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(EngineEventID, FW_ENGINE_EVENT_IDS, Plain)

}  // namespace fw
