/*
 * Checks a name and rebuilds it segment by segment as a clean relative path, or refuses it with a
 * reason. Whole-name tests come first, then the split at '/'; SafeJoin appends the result to a
 * folder.
 */
#include "engine/resources/safe_path.h"

#include <fmt/format.h>

namespace engine {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

Failure Refuse(std::string_view name, std::string_view reason) {
    // The name may hold a NUL or control bytes: print it escaped.
    std::string shown;
    // Unsigned, so bytes from 0x80 up (UTF-8) pass through instead of comparing as negative and
    // being escaped.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            shown += fmt::format("\\x{:02x}", c);
        } else {
            shown += static_cast<char>(c);
        }
    }
    return Fail(fmt::format("refused name \"{}\": {}", shown, reason));
}

}  // namespace

Result<std::string> SafeRelativePath(std::string_view name) {
    if (name.empty()) return Refuse(name, "it is empty");
    if (name.find('\0') != std::string_view::npos) return Refuse(name, "it holds a NUL byte");
    if (name.find('\\') != std::string_view::npos) return Refuse(name, "it holds a backslash");
    // Joining an absolute path with std::filesystem's operator/ would discard the folder on the
    // left.
    if (name.front() == '/') return Refuse(name, "it is absolute");
    if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':') {
        return Refuse(name, "it starts with a drive letter");
    }

    std::string out;
    out.reserve(name.size());
    std::size_t start = 0;
    // "a//./b" yields "a", "", "." and "b", of which "a" and "b" are kept. The last segment sets
    // `start` to size + 1, which ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view segment = name.substr(start, end - start);
        if (segment == "..") return Refuse(name, "it has a \"..\" segment");
        if (!segment.empty() && segment != ".") {
            if (!out.empty()) out += '/';
            out += segment;
        }
        start = end + 1;
    }
    // Names such as "." or "./" get here; joined, they would give the folder itself.
    if (out.empty()) return Refuse(name, "it names no file");
    return out;
}

Result<std::filesystem::path> SafeJoin(const std::filesystem::path& folder, std::string_view name) {
    Result<std::string> relative = SafeRelativePath(name);
    if (!relative) return Fail(relative.Error());
    return folder / relative.Value();
}

}  // namespace engine
