#pragma once
// AssetBundle: a zip archive of assets (the kinds of asset.h), read with ZipArchive. Entry names
// that are not safe relative paths are refused when the archive opens and are never listed or
// read. An asset is found by a name compared without ASCII case against, in archive order, each
// entry's full name ("UI/HomePanel.tpl.json"), its name without extension ("UI/HomePanel") or its
// asset name ("HomePanel"); the first entry that matches wins.
//
// Loads are not cached. Unload(false) closes the archive and leaves loaded assets to their
// holders; Unload(true) also releases the prototypes of templates loaded from the bundle (their
// later Instantiate calls fail with a logged error); other assets are shared and stay valid for
// whoever holds them. After Unload every load fails with a logged error. Held by shared_ptr; main
// thread only (reads and decodes of async loads run on workers, which keep the archive open).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/resources/asset_request.h"
#include "engine/resources/zip_archive.h"
#include "engine/routines/async_operation.h"

namespace engine {

class AssetBundle;

// The asynchronous open of a bundle: the bundle is set when it completes (nullptr on failure).
class BundleRequest final : public AsyncOperation {
public:
    const std::shared_ptr<AssetBundle>& GetBundle() const { return m_Bundle; }
    void Finish(std::shared_ptr<AssetBundle> bundle) {
        m_Bundle = std::move(bundle);
        Complete();
    }

private:
    std::shared_ptr<AssetBundle> m_Bundle;
};

class AssetBundle : public TypedLoads<AssetBundle>, public std::enable_shared_from_this<AssetBundle> {
public:
    // nullptr, with a logged error naming the file, when it is missing or not a readable zip.
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file);
    // Opens (and checks) the archive on a worker; completes in a later frame.
    static std::shared_ptr<BundleRequest> OpenAsync(const std::filesystem::path& file);
    // A bundle over an archive already open (name: its file name).
    static std::shared_ptr<AssetBundle> FromArchive(ZipArchive archive);

    // The bundle file's name ("hub.zip").
    const std::string& Name() const { return m_Name; }
    bool IsLoaded() const { return m_Archive != nullptr; }
    // Every readable entry's full name, in archive order (empty once unloaded).
    std::vector<std::string> AssetNames() const;
    // The entry `name` matches (of `kind` when given), or nothing; logs nothing.
    std::optional<std::string> Locate(std::string_view name, std::optional<AssetKind> kind = {}) const;
    bool Contains(std::string_view name, std::optional<AssetKind> kind = {}) const {
        return Locate(name, kind).has_value();
    }

    // nullptr, with one logged error naming the bundle and the name, when nothing matches.
    AssetPtr Load(std::string_view name, std::optional<AssetKind> kind = {}) const;
    // Reads and decodes on a worker; the request completes in a later frame (at once when nothing
    // matches or the bundle is unloaded). The request keeps the bundle alive until it completes;
    // a bundle unloaded meanwhile completes it with nullptr.
    std::shared_ptr<AssetRequest> LoadAsync(std::string_view name, std::optional<AssetKind> kind = {}) const;

    void Unload(bool unloadLoadedObjects);

private:
    AssetBundle(std::string name, std::shared_ptr<const ZipArchive> archive);
    std::optional<std::string> Find(std::string_view name, std::optional<AssetKind> kind) const;
    AssetPtr Keep(AssetPtr asset) const;

    std::string m_Name;
    std::shared_ptr<const ZipArchive> m_Archive;  // null once unloaded
    // Templates loaded from the bundle, released by Unload(true).
    mutable std::vector<std::weak_ptr<Template>> m_Templates;
};

}  // namespace engine
