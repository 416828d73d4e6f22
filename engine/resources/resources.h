#pragma once
// Resources: loads by path from a resource folder (the application's Resources/ by default).
// A path names a folder and an asset name, without extension ("UI/HomePanel",
// "Config/AppConfig"); the file is the one in that folder whose name up to its first "." is the
// asset name (names compare byte for byte). When several files share the name, a load of a given
// kind takes the first of that kind, an untyped load the first in file name order.
//
// Every path goes through SafeRelativePath first; a refused path, like a missing one, gives
// nullptr and one logged error. Loads are not cached: each builds a new asset (the framework's
// resource manager keeps what it reuses). Main thread only (async work runs on workers).

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/resources/asset.h"
#include "engine/resources/asset_request.h"

namespace engine {

class Resources : public TypedLoads<Resources> {
public:
    // The application's resource folder (folders::ResourceFolder()).
    Resources();
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& Root() const { return m_Root; }

    // The file that `path` names (of `kind` when given), or nothing; logs nothing.
    std::optional<std::filesystem::path> Locate(std::string_view path, std::optional<AssetKind> kind = {}) const;
    AssetPtr Load(std::string_view path, std::optional<AssetKind> kind = {}) const;
    // Reads and decodes on a worker; the request completes in a later frame (at once without a
    // runtime, or when the path names nothing).
    std::shared_ptr<AssetRequest> LoadAsync(std::string_view path, std::optional<AssetKind> kind = {}) const;

private:
    // Locate, or one logged error.
    std::optional<std::filesystem::path> Find(std::string_view path, std::optional<AssetKind> kind) const;
    std::filesystem::path m_Root;
};

}  // namespace engine
