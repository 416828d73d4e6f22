/*
 * Turns an asset path into a file by scanning one directory, then reads that file and passes its
 * bytes on for decoding. Load and LoadAsync share the same steps: lookup and its logging run on
 * the calling thread, reading and preparing yield a PreparedAsset, and FinishAsset makes the asset
 * from it. LoadAsync moves the middle step to a worker, which is why that step is a free function
 * touching no Resources state.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/async_loads.h"
#include "engine/resources/asset_decode.h"
#include "engine/resources/folders.h"
#include "engine/resources/safe_path.h"

namespace engine {
namespace {

// An empty file gives an empty string, which differs from nullopt; binary mode keeps line endings
// as stored.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// A failed read travels in `error` instead of being logged here, so it reaches FinishAsset by the
// same route as a prepared asset.
PreparedAsset ReadAndPrepare(const std::filesystem::path& file) {
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) {
        PreparedAsset failed;
        failed.error = "Resources: cannot read " + file.string();
        return failed;
    }
    return PrepareAsset(file.filename().string(), file.string(), std::move(*bytes));
}

}  // namespace

Resources::Resources() : m_Root(folders::ResourceFolder()) {}

Resources::Resources(std::filesystem::path root) : m_Root(std::move(root)) {}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, std::optional<AssetKind> kind) const {
    Result<std::string> safe = SafeRelativePath(path);
    if (!safe) return std::nullopt;
    const std::string& rel = safe.Value();
    const std::size_t slash = rel.rfind('/');
    const std::filesystem::path folder = slash == std::string::npos ? m_Root : m_Root / rel.substr(0, slash);
    const std::string_view name = slash == std::string::npos ? std::string_view(rel) : std::string_view(rel).substr(slash + 1);

    std::error_code error;
    std::vector<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string file = it->path().filename().string();
        // Kept apart from `error`, which the loop condition tests: a failed stat skips this entry
        // and the walk goes on.
        std::error_code statError;
        if (AssetNameOf(file) != name || !it->is_regular_file(statError)) continue;
        if (kind && AssetKindOf(file) != *kind) continue;
        found.push_back(it->path());
    }
    if (found.empty()) return std::nullopt;
    // Directory order is unspecified, so the smallest path wins; all lie in one folder, so the
    // file name decides: "Icon.json" before "Icon.png".
    return *std::min_element(found.begin(), found.end());
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path, std::optional<AssetKind> kind) const {
    // Locate repeats this check silently; running it here first puts the reason in the log.
    if (Result<std::string> safe = SafeRelativePath(path); !safe) {
        log::Error("Resources: refused path \"{}\": {}", path, safe.Error());
        return std::nullopt;
    }
    std::optional<std::filesystem::path> file = Locate(path, kind);
    if (!file) {
        log::Error("Resources: no {} at \"{}\" in {}", kind ? AssetKindName(*kind) : "asset", path, m_Root.string());
    }
    return file;
}

AssetPtr Resources::Load(std::string_view path, std::optional<AssetKind> kind) const {
    std::optional<std::filesystem::path> file = Find(path, kind);
    if (!file) return nullptr;
    return FinishAsset(ReadAndPrepare(*file));
}

std::shared_ptr<AssetRequest> Resources::LoadAsync(std::string_view path, std::optional<AssetKind> kind) const {
    auto request = std::make_shared<AssetRequest>();
    std::optional<std::filesystem::path> file = Find(path, kind);
    if (!file) {
        request->Finish(nullptr);
        return request;
    }
    // The worker has its own copy of the path and the completion holds the request, so neither
    // depends on this Resources staying alive.
    RunInBackground<PreparedAsset>([file = *file] { return ReadAndPrepare(file); },
                                   [request](PreparedAsset prepared) { request->Finish(FinishAsset(std::move(prepared))); });
    return request;
}

}  // namespace engine
