#pragma once
// The utility library's UTF-16 helpers are the engine's (engine/core/utf16.h).

#include "engine/core/utf16.h"

namespace fw {

using engine::AppendUtf8;
using engine::DecodeUtf8;
using engine::ToUtf16;
using engine::ToUtf8;
using engine::Utf16IndexToByteOffset;
using engine::Utf16Length;
using engine::Utf16Substring;
using engine::Utf16Truncate;

}  // namespace fw
