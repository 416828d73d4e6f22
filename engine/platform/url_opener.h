#pragma once
// Opening an address in the system's browser. The desktop build never opens anything: the address
// is written to the engine log, with control characters escaped so that it stays on one line.

#include <string_view>

namespace engine {

void OpenUrl(std::string_view url);

}  // namespace engine
