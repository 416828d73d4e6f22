#pragma once
// Names that come from outside the program (a table in the data folder, a zip entry, a config
// file) must never lead out of the folder they are joined to. SafeRelativePath is the one check;
// every join of such a name to a folder goes through SafeJoin.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// Turns `name` into a relative path with '/' separators, empty and "." segments dropped
// ("a//./b/" gives "a/b"). Refused, with the reason in the error text: an empty name (or one
// with no segment left), an absolute name ("/x"), a drive letter ("C:", "c:x"), a backslash
// anywhere, a ".." segment anywhere, a NUL byte.
Result<std::string> SafeRelativePath(std::string_view name);

// folder / SafeRelativePath(name), or the refusal.
Result<std::filesystem::path> SafeJoin(const std::filesystem::path& folder, std::string_view name);

}  // namespace engine
