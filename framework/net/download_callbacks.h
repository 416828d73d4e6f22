#pragma once
// Callback types shared by the downloaders. Lengths and counts are in bytes. The data given to a
// validity check is the whole body, valid only during the call.

#include <string>

#include "engine/core/delegate.h"
#include "framework/runtime/bytes.h"

namespace fw {

using OnDownloadBegin = engine::Delegate<void(int totalLength)>;
using OnDownloadProgress = engine::Delegate<void(int received, int totalLength)>;
using OnDownloadFinished = engine::Delegate<void(const std::string& targetFile, int received, int totalLength)>;
using OnDownloadError = engine::Delegate<void(const std::string& message)>;
// True when the data is acceptable.
using OnDownloadValidCheck = engine::Delegate<bool(ByteView rawData)>;

}  // namespace fw
