#pragma once
// The SQLite file behind the preference store: one table of (key, type, value) rows in WAL
// mode. A file that cannot serve as the store (not a database, truncated, failing the integrity
// check, of an unsupported format, with an unreadable table) is moved aside as "<file>.damaged-<n>"
// (with its -wal file) and a fresh one created, with one error logged. A file that can be read
// but not written (a read-only file or folder) gives its rows and stays closed, with one error
// saying that nothing will be saved. Not thread-safe: the store serialises every call.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/preference_value.h"

namespace engine {

class PreferenceDatabase {
public:
    enum class WriteOutcome { Written, Failed, Damaged };

    // Opens or creates `file`. When the file cannot be written (no permission, a folder in its
    // place), an error is logged and IsOpen() is false; the rows of a readable file are loaded
    // all the same (ReadOnly()).
    explicit PreferenceDatabase(std::filesystem::path file);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    bool IsOpen() const { return m_Db != nullptr; }
    // The rows came from a file that cannot be written; saves fail.
    bool ReadOnly() const { return m_ReadOnly; }
    const std::filesystem::path& File() const { return m_File; }

    // The rows read at open (or after Reset), handed over once.
    std::vector<std::pair<std::string, PreferenceValue>> TakeLoaded() { return std::move(m_Loaded); }

    // Applies `changes` in one transaction, after removing every row when `clearAll`. On
    // Failed nothing was written (the error is logged). Damaged means the file went bad while
    // open; the caller may Reset and write everything again.
    WriteOutcome Write(bool clearAll, const std::vector<PreferenceChange>& changes);

    // Moves the current file aside and starts a fresh, empty one (error logged).
    void Reset(const std::string& reason);

private:
    struct DbCloser {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class OpenOutcome { Opened, Damaged, Unusable };

    // Opens m_File, checks it and loads its rows; `reason` says why when not Opened.
    OpenOutcome TryOpen(std::string& reason);
    // Loads the rows of m_File opened read-only and closes it again; false when it cannot be read.
    bool TryReadOnly(std::string& reason);
    // The integrity check and the row load of the open file.
    OpenOutcome Check(std::string& reason);
    OpenOutcome LoadRows(std::string& reason);
    // The outcome of the open file's last failure, `what` and SQLite's message in `reason`.
    OpenOutcome Failure(std::string_view what, std::string& reason) const;
    void CloseDb();
    // Renames the file (and its -wal) to the first free "<file>.damaged-<n>".
    bool MoveAside(std::filesystem::path& aside, std::string& reason);
    bool Exec(const char* sql);
    Statement Prepare(const char* sql);
    bool Step(sqlite3_stmt* statement);
    WriteOutcome Fault(const char* what);
    std::string LastError() const;

    std::filesystem::path m_File;
    std::unique_ptr<sqlite3, DbCloser> m_Db;
    Statement m_Upsert;
    Statement m_Erase;
    Statement m_Clear;
    std::vector<std::pair<std::string, PreferenceValue>> m_Loaded;
    bool m_ReadOnly = false;
};

}  // namespace engine
