/*
 * Keeps the fetched bundles in two places, a vector in memory and an append-only text file. Load
 * replaces the vector from the file, AddRecord extends the file first and the vector after it, and
 * ModifyAssetDataTable copies the vector into a table. Delete removes the file but leaves the
 * vector as it is until the next Load.
 */
#include "framework/update/res_update_record.h"

#include <charconv>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/resources/safe_path.h"
#include "framework/resources/asset_data_table.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/path_helper.h"

namespace fw {

namespace {

// Succeeds only when the whole text is one number that fits T: "12a", "12\r", an empty field and
// an overflowing value all fail.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The parts are views into the text, which must outlive them. Empty parts are kept: "a::b" gives
// "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

}  // namespace

void ResUpdateRecord::RecordCell::Set(std::string n, std::string m, std::int32_t size, std::int64_t time) {
    name = std::move(n);
    md5 = std::move(m);
    fileSize = size;
    buildTime = time;
}

bool ResUpdateRecord::RecordCell::Set(std::string_view n, std::string_view m, std::string_view size,
                                      std::string_view time) {
    // Parsing into locals leaves the cell untouched when either number is bad.
    std::int32_t s = 0;
    std::int64_t t = 0;
    if (!ParseNumber(size, s) || !ParseNumber(time, t)) return false;
    Set(std::string(n), std::string(m), s, t);
    return true;
}

std::string ResUpdateRecord::recordFilePath() const {
    return PathHelper::persistentDataPath4Res() + m_Package.relativeLocalPackageFolder() + "/update_config.bin";
}

void ResUpdateRecord::Load() {
    m_UpdateRecordList.clear();
    const std::string path = recordFilePath();
    if (!IOHelper::IsFileExist(path)) return;
    std::optional<std::string> text;
    try {
        text = IOHelper::ReadFile(path);
    } catch (const std::exception& e) {
        engine::log::Error("{}", e.what());
        return;
    }
    if (!text || text->empty()) return;
    for (std::string_view line : Split(*text, '\n')) {
        // AddRecord ends each line with a line feed, so the split yields an empty part after the
        // last record.
        if (line.empty()) continue;
        const std::vector<std::string_view> parts = Split(line, ':');
        if (parts.size() < 4) continue;
        RecordCell cell;
        if (!cell.Set(parts[0], parts[1], parts[2], parts[3])) {
            engine::log::Error("update record {}: the line \"{}\" does not hold a size and a time", path, line);
            return;
        }
        if (!engine::SafeRelativePath(cell.name)) {
            engine::log::Error("update record {}: refused bundle name \"{}\"", path, cell.name);
            return;
        }
        m_UpdateRecordList.push_back(std::move(cell));
    }
}

void ResUpdateRecord::AddRecord(const std::string& name, const std::string& md5, std::int32_t fileSize,
                                std::int64_t buildTime) {
    // Load splits on these separators: a name "a:b" would push the md5 into the size field.
    if (name.find_first_of(":\r\n") != std::string::npos || md5.find_first_of(":\r\n") != std::string::npos) {
        engine::log::Error("update record: cannot record the bundle \"{}\"", name);
        return;
    }
    if (!m_RecordFileStream.is_open()) {
        const std::string path = recordFilePath();
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        m_RecordFileStream.open(path, std::ios::binary | std::ios::app);
    }
    m_RecordFileStream << name << ':' << md5 << ':' << fileSize << ':' << buildTime << '\n';
    m_RecordFileStream.flush();
    // A folder or file that could not be created is caught here too, since writing to an unopened
    // stream sets its error state.
    if (!m_RecordFileStream) {
        engine::log::Error("update record {}: the write failed", recordFilePath());
        m_RecordFileStream.close();
        // Closing an unopened stream sets the error state again, so the clear comes last; the next
        // call then reopens the file.
        m_RecordFileStream.clear();
        return;
    }
    RecordCell cell;
    cell.Set(name, md5, fileSize, buildTime);
    m_UpdateRecordList.push_back(std::move(cell));
}

void ResUpdateRecord::ModifyAssetDataTable(AssetDataTable& table) const {
    for (const RecordCell& cell : m_UpdateRecordList) {
        if (ABUnit* unit = const_cast<ABUnit*>(table.GetABUnit(cell.name))) {
            unit->buildTime = cell.buildTime;
            unit->md5 = cell.md5;
            unit->fileSize = cell.fileSize;
        } else {
            AssetDataTable::PackagePtr package;
            table.AddAssetBundleName(cell.name, {}, cell.md5, cell.fileSize, cell.buildTime, package);
        }
    }
}

void ResUpdateRecord::Delete() {
    // The stream must be closed first: if it stayed open, a later AddRecord would skip the
    // reopening and write to the removed file.
    Close();
    IOHelper::DeleteFile(recordFilePath());
}

}  // namespace fw
