#pragma once
// Finds a file by name in a list of search folders and, failing that, inside the application
// package (engine::folders::PackageFile(), a zip whose entries sit under "assets/").
//
// Every file name given here comes from outside (tables in the data folder among others): a name
// that is absolute or holds a ".." segment is refused through engine::SafeRelativePath, with an
// error logged, and the call answers as for a missing file. A file inside the package is named
// by the package's own path, "/!/" and the entry name ("<package>/!/assets/a/b.bin"), the form
// GetFileInInner lists and OpenReadStream opens.
//
// One process-wide instance (TSingleton's S()), made and initialised on first use; tests make
// their own and call OnSingletonInit. Main thread only.

#include "framework/runtime/bytes.h"
#include "framework/runtime/singleton.h"

#include "engine/resources/zip_archive.h"

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class FileMgr : public TSingleton<FileMgr> {
public:
    // An empty search list and no package until OnSingletonInit.
    FileMgr() = default;
    FileMgr(const FileMgr&) = delete;
    FileMgr& operator=(const FileMgr&) = delete;

    // Adds the persistent "Res/" folder to the search list, takes the streaming-assets path and
    // opens the package. A package that does not open is logged ("FileMgr OnSingletonInit==》");
    // disk files still work.
    void OnSingletonInit() override;

    // Appends a folder to the search list (no duplicate check).
    void AddSearchPath(std::string dir);
    // Takes the streaming-assets path from PathHelper again.
    void InitStreamingAssetPath();

    // The first search folder + "/" + fileName that exists; nothing when none does.
    std::optional<std::string> FindFilePathInExteral(std::string_view fileName) const;
    // The streaming-assets path + fileName when that file exists.
    std::optional<std::string> FindFilePathInternal(std::string_view fileName) const;
    // The external path, else the internal one.
    std::optional<std::string> FindFilePath(std::string_view fileName) const;
    // An external file exists, or the package holds "assets/" + fileName in any letter case.
    bool FileExists(std::string_view fileName) const;
    // The package holds "assets/" + fileName, letter case as given.
    bool FindResInAppInternal(std::string_view fileName) const;

    // The external file's bytes, else the package entry's.
    std::optional<Bytes> ReadSync(std::string_view fileName) const;
    std::optional<Bytes> ReadSyncExtenal(std::string_view fileName) const;
    std::optional<Bytes> ReadSyncInternal(std::string_view fileName) const;
    // The bytes of a file given by its full path, nothing when it does not exist.
    std::optional<Bytes> ReadSyncByAbsoluteFilePath(std::string_view path) const;
    // The whole file; a file that cannot be read is logged and gives nothing.
    std::optional<Bytes> ReadFile(std::string_view file) const;
    // The package entry "assets/" + fileName (letter case as in FileExists). Without a package
    // logs "can't open apk"; a missing entry logs "Can't Find File " + fileName.
    std::optional<Bytes> ReadDataInAndriodApk(std::string_view fileName) const;

    // A read stream on a package path ("<package>/!/assets/...") or on a file on disk; null for
    // an empty path or a missing file. The stream owns its bytes.
    std::unique_ptr<std::istream> OpenReadStream(std::string_view path) const;
    // A read stream on the entry "assets/" + the text after the first "!/assets/" of `path`; a
    // missing entry logs "Can't Find File " + path and gives null.
    std::unique_ptr<std::istream> OpenStreamInZip(std::string_view path) const;
    // Appends "<package>/!/" + entry for every package entry whose name ends with fileName.
    void GetFileInInner(std::string_view fileName, std::vector<std::string>& outResult) const;

    const std::vector<std::string>& SearchDirs() const { return m_SearchDirList; }
    bool HasPackage() const { return m_ZipFile != nullptr; }

private:
    std::vector<std::string> m_SearchDirList;
    std::string m_StreamingAssetsPath;
    std::string m_PackagePath;  // the package file's path as opened, prefix of its entries' paths
    std::unique_ptr<engine::ZipArchive> m_ZipFile;  // null until opened, or when opening failed
};

}  // namespace fw
