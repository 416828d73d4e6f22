#pragma once
// The targets of an analytics report. Configuration texts, preference keys and logs use the
// member names.

#include "framework/util/enum_table.h"

namespace sdk {

#define SDK_EVENT_PLATFORMS(X) X(All, 0) X(Firebase, 1) X(Facebook, 2) X(Adjust, 3)
enum class EventPlatform : int { SDK_EVENT_PLATFORMS(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(EventPlatform, SDK_EVENT_PLATFORMS, Plain)

}  // namespace sdk
