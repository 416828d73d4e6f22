/*
 * Finds and reads files by relative name in the search folders, the streaming assets folder and
 * the application package, which is opened as a zip archive. OnSingletonInit supplies the first
 * two locations and the archive, so it has to run before the lookups. Relative names go through
 * CheckedName before they are joined to a folder or an entry prefix. ReadSync falls back from the
 * search folders to the archive, whereas FindFilePath falls back to the streaming assets folder,
 * because it must return a path on disk.
 */
#include "framework/runtime/file_mgr.h"

#include "framework/runtime/path_helper.h"

#include "engine/core/log.h"
#include "engine/resources/folders.h"
#include "engine/resources/safe_path.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace fw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEntryFolder = "assets/";
constexpr std::string_view kInPackage = "/!/";
// Spans the seam between kInPackage and kEntryFolder: in "/!/assets/a.txt" it matches from the '!'
// on, and the name "a.txt" follows it.
constexpr std::string_view kEntryMarker = "!/assets/";

// The safe form of an outside name, or nothing (logged).
std::optional<std::string> CheckedName(std::string_view name, std::string_view operation) {
    auto safe = engine::SafeRelativePath(name);
    if (!safe) {
        engine::log::Error("FileMgr::{} refused the file name \"{}\": {}", operation, name, safe.Error());
        return std::nullopt;
    }
    return std::move(safe).Value();
}

bool IsFile(const std::string& path) {
    // Passing an error_code makes a missing or unreachable path answer false instead of throwing.
    // Directories answer false too.
    std::error_code error;
    return fs::is_regular_file(fs::path(path), error);
}

// The stored entry `entry` names: its exact name, else the first in another letter case.
std::optional<std::string> FindEntry(const engine::ZipArchive& zip, const std::string& entry) {
    if (auto exact = zip.Find(entry, engine::ZipArchive::Case::Sensitive)) return exact;
    return zip.Find(entry, engine::ZipArchive::Case::Insensitive);
}

}  // namespace

void FileMgr::OnSingletonInit() {
    m_SearchDirList.push_back(PathHelper::persistentDataPath4Res());
    m_StreamingAssetsPath = PathHelper::streamingAssetsPath();
    if (m_ZipFile) return;
    const fs::path package = engine::folders::PackageFile();
    // Set before the archive is opened, so that OpenReadStream still recognises package paths, and
    // reports them, when opening fails.
    m_PackagePath = package.string();
    auto opened = engine::ZipArchive::OpenFile(package);
    if (!opened) {
        // A failure here is only logged: m_ZipFile stays null, which its users test for, and files
        // outside the package can still be read.
        engine::log::Error("FileMgr OnSingletonInit==》{}/n", opened.Error());
        return;
    }
    m_ZipFile = std::make_unique<engine::ZipArchive>(std::move(opened).Value());
}

void FileMgr::AddSearchPath(std::string dir) { m_SearchDirList.push_back(std::move(dir)); }

void FileMgr::InitStreamingAssetPath() { m_StreamingAssetsPath = PathHelper::streamingAssetsPath(); }

std::optional<std::string> FileMgr::FindFilePathInExteral(std::string_view fileName) const {
    auto name = CheckedName(fileName, "FindFilePathInExteral");
    if (!name) return std::nullopt;
    for (const auto& dir : m_SearchDirList) {
        std::string path = dir + "/" + *name;
        // The first folder that holds the file wins and hides files of the same name in later
        // folders.
        if (IsFile(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> FileMgr::FindFilePathInternal(std::string_view fileName) const {
    auto name = CheckedName(fileName, "FindFilePathInternal");
    if (!name) return std::nullopt;
    // No separator is inserted, unlike with the search folders, so m_StreamingAssetsPath has to
    // end with its own.
    std::string path = m_StreamingAssetsPath + *name;
    if (IsFile(path)) return path;
    return std::nullopt;
}

std::optional<std::string> FileMgr::FindFilePath(std::string_view fileName) const {
    if (auto path = FindFilePathInExteral(fileName)) return path;
    return FindFilePathInternal(fileName);
}

bool FileMgr::FileExists(std::string_view fileName) const {
    auto name = CheckedName(fileName, "FileExists");
    if (!name) return false;
    if (FindFilePathInExteral(*name)) return true;
    // Letter case is ignored to agree with ReadSync, whose FindEntry also accepts another case.
    // FindResInAppInternal insists on the exact one.
    return m_ZipFile && m_ZipFile->Contains(std::string(kEntryFolder) + *name, engine::ZipArchive::Case::Insensitive);
}

bool FileMgr::FindResInAppInternal(std::string_view fileName) const {
    auto name = CheckedName(fileName, "FindResInAppInternal");
    if (!name) return false;
    return m_ZipFile && m_ZipFile->Contains(std::string(kEntryFolder) + *name, engine::ZipArchive::Case::Sensitive);
}

std::optional<Bytes> FileMgr::ReadSync(std::string_view fileName) const {
    // A file found in a search folder settles the result: if reading it fails, nullopt is returned
    // and the package is not tried.
    if (auto path = FindFilePathInExteral(fileName)) return ReadFile(*path);
    return ReadDataInAndriodApk(fileName);
}

std::optional<Bytes> FileMgr::ReadSyncExtenal(std::string_view fileName) const {
    if (auto path = FindFilePathInExteral(fileName)) return ReadFile(*path);
    return std::nullopt;
}

std::optional<Bytes> FileMgr::ReadSyncInternal(std::string_view fileName) const { return ReadDataInAndriodApk(fileName); }

std::optional<Bytes> FileMgr::ReadSyncByAbsoluteFilePath(std::string_view path) const {
    if (!IsFile(std::string(path))) return std::nullopt;
    return ReadFile(path);
}

std::optional<Bytes> FileMgr::ReadFile(std::string_view file) const {
    std::ifstream in{fs::path(file), std::ios::binary};
    Bytes bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the stream failed and ends in nullopt, whereas an
    // empty file gives empty bytes.
    if (!in && !in.eof()) {
        engine::log::Error("FileMgr cannot read {}", file);
        return std::nullopt;
    }
    return bytes;
}

std::optional<Bytes> FileMgr::ReadDataInAndriodApk(std::string_view fileName) const {
    if (!m_ZipFile) {
        engine::log::Error("can't open apk");
        return std::nullopt;
    }
    auto name = CheckedName(fileName, "ReadDataInAndriodApk");
    if (!name) return std::nullopt;
    auto entry = FindEntry(*m_ZipFile, std::string(kEntryFolder) + *name);
    if (!entry) {
        engine::log::Error("Can't Find File {}", fileName);
        return std::nullopt;
    }
    // FindEntry has already returned the stored spelling, so an exact match is enough even if the
    // caller's name differed in case.
    auto bytes = m_ZipFile->ReadBytes(*entry, engine::ZipArchive::Case::Sensitive);
    if (!bytes) return std::nullopt;  // logged by the archive
    return std::move(bytes).Value();
}

std::unique_ptr<std::istream> FileMgr::OpenReadStream(std::string_view path) const {
    if (path.empty()) return nullptr;
    // The package path alone does not decide: with a package at "/data/app.apk",
    // "/data/app.apk/!/assets/a.txt" goes to the archive but "/data/app.apk.bak" is treated as a
    // plain file. An empty package path would be a prefix of every path, so it is excluded first.
    if (!m_PackagePath.empty() && path.starts_with(m_PackagePath) && path.substr(m_PackagePath.size()).starts_with(kInPackage)) {
        return OpenStreamInZip(path);
    }
    if (!IsFile(std::string(path))) return nullptr;
    auto stream = std::make_unique<std::ifstream>(fs::path(path), std::ios::binary);
    if (!*stream) {
        engine::log::Error("FileMgr cannot open {}", path);
        return nullptr;
    }
    return stream;
}

std::unique_ptr<std::istream> FileMgr::OpenStreamInZip(std::string_view path) const {
    if (!m_ZipFile) {
        engine::log::Error("can't open apk");
        return nullptr;
    }
    const auto marker = path.find(kEntryMarker);
    std::optional<std::string> entry;
    if (marker != std::string_view::npos) {
        // The part behind the marker is checked as a relative name and the folder prefix is put
        // back afterwards.
        if (auto name = CheckedName(path.substr(marker + kEntryMarker.size()), "OpenStreamInZip")) {
            entry = FindEntry(*m_ZipFile, std::string(kEntryFolder) + *name);
        }
    }
    // Covers three cases: no marker in the path, a refused name and no matching entry.
    if (!entry) {
        engine::log::Error("Can't Find File {}", path);
        return nullptr;
    }
    auto bytes = m_ZipFile->ReadBytes(*entry, engine::ZipArchive::Case::Sensitive);
    if (!bytes) return nullptr;  // logged by the archive
    const Bytes& data = bytes.Value();
    // The entry is read whole and copied into the stream, which stays readable after `bytes` is
    // gone.
    return std::make_unique<std::istringstream>(std::string(data.begin(), data.end()), std::ios::binary);
}

void FileMgr::GetFileInInner(std::string_view fileName, std::vector<std::string>& outResult) const {
    if (!m_ZipFile) return;
    // Matching is by ending, so "a.txt" also finds "assets/data.txt". Results are added to what
    // outResult already holds, in the form OpenReadStream recognises as lying in the package.
    for (const auto& entry : m_ZipFile->EntriesEndingWith(fileName, engine::ZipArchive::Case::Sensitive)) {
        outResult.push_back(m_PackagePath + std::string(kInPackage) + entry);
    }
}

}  // namespace fw
