#pragma once
// ResUpdateRecord: the bundles of one package fetched by an update not yet complete, in the file
// "update_config.bin" under the data folder's "Res/" + relativePath + packageName. One line per
// bundle, "name:md5:size:buildTime\n" (UTF-8, no byte-order mark). A check applies the record to
// the local table, so an interrupted update does not fetch those bundles again; a completed
// update deletes the file. Main thread only.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "framework/update/res_package.h"

namespace fw {

class AssetDataTable;

class ResUpdateRecord {
public:
    struct RecordCell {
        std::string name;
        std::string md5;
        std::int64_t buildTime = 0;
        std::int32_t fileSize = 0;  // bytes
        void Set(std::string n, std::string m, std::int32_t size, std::int64_t time);
        // From the split text fields; false when the size or time is not a decimal number.
        bool Set(std::string_view n, std::string_view m, std::string_view size, std::string_view time);
    };

    explicit ResUpdateRecord(ResPackage package) : m_Package(std::move(package)) {}

    std::string recordFilePath() const;
    // Reads the file. Lines with fewer than four fields are skipped (fields past the fourth are
    // ignored); a line whose size or time is not a number, or whose name is not a safe relative
    // path, is logged and ends the reading, keeping the records before it.
    void Load();
    // Appends a line (creating the file) and flushes; a name holding ":" or a line break, or a
    // failed write, is logged and not recorded.
    void AddRecord(const std::string& name, const std::string& md5, std::int32_t fileSize, std::int64_t buildTime);
    // Sets each recorded bundle's md5, size and build time in the table (adding missing ones).
    void ModifyAssetDataTable(AssetDataTable& table) const;
    void Delete();
    void Close() { m_RecordFileStream.close(); }
    const std::vector<RecordCell>& records() const { return m_UpdateRecordList; }

private:
    std::vector<RecordCell> m_UpdateRecordList;
    std::ofstream m_RecordFileStream;
    ResPackage m_Package;
};

}  // namespace fw
