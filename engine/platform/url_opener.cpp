/*
 * Logs the address with each control byte spelled out, so a newline becomes \x0A; bytes from 0x80
 * up pass unchanged, which leaves UTF-8 text readable.
 */
#include "engine/platform/url_opener.h"

#include "engine/core/log.h"

#include <string>

namespace engine {

void OpenUrl(std::string_view url) {
    if (url.empty()) {
        log::Warning("open url: empty address ignored");
        return;
    }
    std::string shown;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            shown += fmt::format("\\x{:02X}", u);
        } else {
            shown += c;
        }
    }
    log::Info("open url (not opened on the desktop): {}", shown);
}

}  // namespace engine
