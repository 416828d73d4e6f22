/*
 * Serves assets out of one open zip archive. A load resolves the requested name to an archive
 * entry (Find over Locate), reads and parses that entry in ReadAndPrepare, then builds the asset
 * with FinishAsset and passes it through Keep. Load runs these steps in a row; LoadAsync hands the
 * reading to a worker and finishes on the main thread. m_Archive doubles as the loaded flag:
 * Unload resets it, while a read still running holds its own reference.
 */
#include "engine/resources/asset_bundle.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/resources/async_loads.h"
#include "engine/resources/asset_decode.h"

namespace engine {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: char may be signed, and std::tolower is undefined for the negative
        // values that bytes of non-ASCII names would give.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// "UI/HomePanel.tpl.json" is matched by itself, "UI/HomePanel" and "HomePanel".
bool EntryMatches(std::string_view entry, std::string_view name) {
    const std::size_t slash = entry.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? entry : entry.substr(slash + 1);
    const std::string_view asset = AssetNameOf(file);
    // Cuts the extension but keeps the folders. "UI/HomePanel.tpl.json" has 21 characters, its
    // file part 18 and its asset name 9, so the first 21 - 18 + 9 = 12 remain: "UI/HomePanel".
    const std::string_view withoutExtension = entry.substr(0, entry.size() - file.size() + asset.size());
    return EqualsNoCase(entry, name) || EqualsNoCase(withoutExtension, name) || EqualsNoCase(asset, name);
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Uses only its arguments and no bundle state, so it can run on a worker while the bundle is
// unloaded. A failed read comes back in the error field, so both kinds of load report it through
// FinishAsset.
PreparedAsset ReadAndPrepare(const ZipArchive& archive, const std::string& bundle, const std::string& entry) {
    Result<std::string> bytes = archive.ReadText(entry, ZipArchive::Case::Sensitive);
    if (!bytes) {
        PreparedAsset failed;
        failed.error = bytes.Error();
        return failed;
    }
    // Only the file part gives the name: with the folders left in, a dot in a folder name would
    // end the asset's name early.
    const std::size_t slash = entry.rfind('/');
    return PrepareAsset(slash == std::string::npos ? entry : entry.substr(slash + 1), bundle + ":" + entry,
                        std::move(bytes).Value());
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::shared_ptr<const ZipArchive> archive)
    : m_Name(std::move(name)), m_Archive(std::move(archive)) {}

std::shared_ptr<AssetBundle> AssetBundle::FromArchive(ZipArchive archive) {
    // The name has to be copied out before the next statement moves the archive away.
    std::string name = FileNameOf(archive.Name());
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    return std::shared_ptr<AssetBundle>(
        new AssetBundle(std::move(name), std::make_shared<const ZipArchive>(std::move(archive))));
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file) {
    Result<ZipArchive> archive = ZipArchive::OpenFile(file);
    if (!archive) {
        log::Error("Asset bundle {} cannot be opened: {}", file.string(), archive.Error());
        return nullptr;
    }
    return FromArchive(std::move(archive).Value());
}

std::shared_ptr<BundleRequest> AssetBundle::OpenAsync(const std::filesystem::path& file) {
    auto request = std::make_shared<BundleRequest>();
    // Result<ZipArchive> is not default-constructible, so the worker hands over an optional.
    using Opened = std::shared_ptr<Result<ZipArchive>>;
    // The finish step holds the request, so it survives even if the caller drops it. Without a
    // runtime both steps run inside this call and the request returned is already complete.
    RunInBackground<Opened>([file] { return std::make_shared<Result<ZipArchive>>(ZipArchive::OpenFile(file)); },
                            [request, file](Opened opened) {
                                if (!*opened) {
                                    log::Error("Asset bundle {} cannot be opened: {}", file.string(), opened->Error());
                                    request->Finish(nullptr);
                                    return;
                                }
                                request->Finish(FromArchive(std::move(*opened).Value()));
                            });
    return request;
}

std::vector<std::string> AssetBundle::AssetNames() const {
    return m_Archive ? m_Archive->Entries() : std::vector<std::string>{};
}

std::optional<std::string> AssetBundle::Locate(std::string_view name, std::optional<AssetKind> kind) const {
    if (!m_Archive) return std::nullopt;
    for (const std::string& entry : m_Archive->Entries()) {
        // The kind is checked before the name, so an earlier entry of another kind does not hide
        // the wanted one. With "Hub.png" ahead of "Hub.tpl.json", "Hub" as a template finds the
        // second entry; without a kind it finds the first.
        if (kind && AssetKindOf(entry) != *kind) continue;
        if (EntryMatches(entry, name)) return entry;
    }
    return std::nullopt;
}

// Locate with its failures logged. An entry is returned only while m_Archive is set, which is what
// lets Load dereference the archive without a check of its own.
std::optional<std::string> AssetBundle::Find(std::string_view name, std::optional<AssetKind> kind) const {
    if (!m_Archive) {
        log::Error("Asset bundle {} is unloaded: cannot load \"{}\"", m_Name, name);
        return std::nullopt;
    }
    std::optional<std::string> entry = Locate(name, kind);
    if (!entry) log::Error("Asset bundle {} has no {} named \"{}\"", m_Name, kind ? AssetKindName(*kind) : "asset", name);
    return entry;
}

AssetPtr AssetBundle::Keep(AssetPtr asset) const {
    if (asset && asset->prototype) {
        // The list holds weak pointers, so the bundle does not keep templates alive. Dropping the
        // expired ones before each addition stops the list growing with every load.
        std::erase_if(m_Templates, [](const std::weak_ptr<Template>& t) { return t.expired(); });
        m_Templates.push_back(asset->prototype);
    }
    return asset;
}

AssetPtr AssetBundle::Load(std::string_view name, std::optional<AssetKind> kind) const {
    std::optional<std::string> entry = Find(name, kind);
    if (!entry) return nullptr;
    return Keep(FinishAsset(ReadAndPrepare(*m_Archive, m_Name, *entry)));
}

std::shared_ptr<AssetRequest> AssetBundle::LoadAsync(std::string_view name, std::optional<AssetKind> kind) const {
    auto request = std::make_shared<AssetRequest>();
    std::optional<std::string> entry = Find(name, kind);
    if (!entry) {
        request->Finish(nullptr);
        return request;
    }
    // The worker gets its own reference to the archive, so an Unload during the read only drops
    // the bundle's.
    RunInBackground<PreparedAsset>(
        [archive = m_Archive, bundle = m_Name, entry = *entry] { return ReadAndPrepare(*archive, bundle, entry); },
        [request, bundle = shared_from_this(), entry = *entry](PreparedAsset prepared) {
            // Needed because Unload may have run since the load began. Without this check a
            // template could be created and recorded after Unload(true) had released the others.
            if (!bundle->IsLoaded()) {
                log::Error("Asset bundle {} was unloaded while \"{}\" loaded", bundle->Name(), entry);
                request->Finish(nullptr);
                return;
            }
            request->Finish(bundle->Keep(FinishAsset(std::move(prepared))));
        });
    return request;
}

// Both forms empty the template list, so Unload(true) after Unload(false) has no templates left to
// release. A repeated call does nothing.
void AssetBundle::Unload(bool unloadLoadedObjects) {
    if (unloadLoadedObjects) {
        for (const auto& weak : m_Templates) {
            if (std::shared_ptr<Template> t = weak.lock()) t->Release();
        }
    }
    m_Templates.clear();
    m_Archive.reset();
}

}  // namespace engine
