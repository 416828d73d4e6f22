/*
 * Reads the preference rows into memory when built and afterwards takes batches of changes, each
 * applied as one transaction. TryOpen opens and checks the file, sets up the table, loads the rows
 * and only then prepares the write statements; its outcome decides whether the file is used, set
 * aside by Reset for a fresh one, or merely read by TryReadOnly. A null m_Db is the shared sign
 * that nothing can be saved, and Write tests it first. SQLite keeps its last error on the
 * connection, so Failure and Fault have to run straight after the call that failed.
 */
#include "engine/prefs/preference_database.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// Type codes of the `type` column.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// A save that fails with these found the file damaged.
bool IsDamage(int code) {
    // With extended result codes on, the low byte still holds the primary code:
    // SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT. Comparing the whole
    // code would miss such variants.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Whether a failure while opening lies with the file's place or the moment (access, space, locks,
// memory) rather than with the file. Any other failure (a damaged file, an unsupported format, a
// broken schema) means the file cannot serve as the store.
bool IsAccessFault(int code) {
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOLFS:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_MISUSE: return true;
        default: return false;
    }
}

// Whether this process may open the existing file for writing (nothing is written).
bool MayWrite(const std::filesystem::path& file) {
    // Without O_CREAT a missing file makes the open fail instead of being created.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The URI of a file for sqlite3_open_v2 with SQLITE_OPEN_URI: every byte outside a plain path's
// set escaped.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        // A raw '?' or '#' would end the path and a '%' would start an escape, so "a b?.db"
        // becomes "file:a%20b%3F.db". The byte is unsigned because std::isalnum is undefined for
        // negative values.
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    // The += operator of a path adds no separator, so "p.sqlite3" and "-wal" give "p.sqlite3-wal";
    // /= would name a file inside a folder.
    out += std::string(suffix);
    return out;
}

}  // namespace

PreferenceDatabase::PreferenceDatabase(std::filesystem::path file) : m_File(std::move(file)) {
    std::string reason;
    switch (TryOpen(reason)) {
        case OpenOutcome::Opened:
            log::Info("preferences: opened {} ({} keys)", m_File.string(), m_Loaded.size());
            break;
        case OpenOutcome::Damaged:
            Reset(reason);
            break;
        case OpenOutcome::Unusable: {
            // TryOpen may return with its connection still open, so it is closed before the file
            // is tried again read-only.
            CloseDb();
            std::string why;
            if (TryReadOnly(why)) {
                m_ReadOnly = true;
                log::Error("preferences: cannot write {} ({}); its {} keys are read, but nothing will be saved",
                           m_File.string(), reason, m_Loaded.size());
            } else {
                // TryOpen can have loaded rows before a later step failed, and TryReadOnly returns
                // early, without clearing them, when the path is no regular file.
                m_Loaded.clear();
                log::Error("preferences: cannot open {} ({}); preferences will not be saved", m_File.string(),
                           reason);
            }
            break;
        }
    }
}

PreferenceDatabase::~PreferenceDatabase() { CloseDb(); }

// The statements go before the connection: sqlite3_close_v2 puts off the real close while any
// statement is still alive, and the file would then stay in use during a rename.
void PreferenceDatabase::CloseDb() {
    m_Upsert.reset();
    m_Erase.reset();
    m_Clear.reset();
    m_Db.reset();  // checkpoints the WAL into the file and removes it
}

std::string PreferenceDatabase::LastError() const {
    return m_Db ? sqlite3_errmsg(m_Db.get()) : "no database";
}

bool PreferenceDatabase::Exec(const char* sql) {
    return sqlite3_exec(m_Db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Gives a null statement when the SQL does not compile, for instance when a table or column is
// absent; callers test for that before stepping.
PreferenceDatabase::Statement PreferenceDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(m_Db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

bool PreferenceDatabase::Step(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    // The reset makes the statement ready for new bindings and another run. After a failed step it
    // reports the same error again, so Fault still finds it on the connection.
    sqlite3_reset(statement);
    return done;
}

PreferenceDatabase::OpenOutcome PreferenceDatabase::Failure(std::string_view what, std::string& reason) const {
    // The code is read before any other SQLite call can replace it. One that IsAccessFault does
    // not list counts as damage, which leads to the file being moved aside.
    const int failed = sqlite3_errcode(m_Db.get());
    reason = fmt::format("{}: {}", what, LastError());
    return IsAccessFault(failed) ? OpenOutcome::Unusable : OpenOutcome::Damaged;
}

PreferenceDatabase::OpenOutcome PreferenceDatabase::TryOpen(std::string& reason) {
    // Reset calls this a second time on the same object, so a connection or rows from the first
    // attempt must not survive.
    CloseDb();
    m_Loaded.clear();
    std::error_code error;
    // A folder counts as Unusable rather than Damaged, so Reset never renames it.
    if (std::filesystem::is_directory(m_File, error)) {
        reason = "a folder is in its place";
        return OpenOutcome::Unusable;
    }
    // The error is not looked at here: when the folder cannot be made, the open below fails and
    // gives the reason.
    std::filesystem::create_directories(m_File.parent_path(), error);

    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(m_File.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails, and it must be closed too,
    // so it gets its owner before the code is tested. It is null only when memory ran out.
    m_Db.reset(raw);
    if (code != SQLITE_OK) {
        reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        return IsAccessFault(code) ? OpenOutcome::Unusable : OpenOutcome::Damaged;
    }
    // SQLite opens a file it may not write read-only, and one whose header forbids writing.
    if (sqlite3_db_readonly(m_Db.get(), "main") == 1) {
        // This tells the two causes apart. If the process may write the file, its header is to
        // blame and a fresh file helps; if not, the file stays in place and its rows are read
        // through TryReadOnly.
        if (MayWrite(m_File)) {
            reason = "its header allows no writing";
            return OpenOutcome::Damaged;
        }
        reason = "the file is read-only";
        return OpenOutcome::Unusable;
    }
    sqlite3_extended_result_codes(m_Db.get(), 1);
    // Another process holding a write lock makes us wait this long (ms) before failing.
    sqlite3_busy_timeout(m_Db.get(), 250);

    // The check comes before the journal mode and the table are set, so those changes are not made
    // to a file that is about to be moved aside.
    if (OpenOutcome checked = Check(reason); checked != OpenOutcome::Opened) return checked;
    // WAL: a save is one append to the log, and a process killed mid-save leaves the last
    // committed save readable. NORMAL sync keeps every committed save across a process crash;
    // only a power loss can drop the latest saves (never the file).
    {
        Statement mode = Prepare("PRAGMA journal_mode=WAL");
        if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return Failure("journal mode", reason);
        const char* chosen = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
        if (!chosen || std::string_view(chosen) != "wal") {
            log::Warning("preferences: {} does not support WAL mode (got {})", m_File.string(),
                         chosen ? chosen : "nothing");
        }
    }
    if (!Exec("PRAGMA synchronous=NORMAL")) return Failure("sync mode", reason);
    // The value column has no declared type, so SQLite converts nothing on the way in and the text
    // "12" stays text. An existing table is left as it is, whatever its columns; LoadRows finds
    // out whether it can be read.
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs("
              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")) {
        return Failure("create table", reason);
    }
    if (OpenOutcome loaded = LoadRows(reason); loaded != OpenOutcome::Opened) return loaded;

    // These name the table and its columns, so they can be prepared only once it exists. They are
    // kept for the life of the connection, and ?1 to ?3 are the indexes Write binds.
    m_Upsert = Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    m_Erase = Prepare("DELETE FROM prefs WHERE key = ?1");
    m_Clear = Prepare("DELETE FROM prefs");
    if (!m_Upsert || !m_Erase || !m_Clear) return Failure("prepare", reason);
    return OpenOutcome::Opened;
}

bool PreferenceDatabase::TryReadOnly(std::string& reason) {
    std::error_code error;
    // A missing file ends here too, with no rows and an empty reason.
    if (!std::filesystem::is_regular_file(m_File, error)) return false;
    // Plain read-only first; a file in WAL mode whose side files cannot be made reads only as
    // immutable (its log, if any, is then not replayed, which at worst shows an older save).
    for (std::string_view query : {"mode=ro", "mode=ro&immutable=1"}) {
        // Each attempt starts afresh, so rows from a first read that broke off cannot mix with
        // those of the second.
        CloseDb();
        m_Loaded.clear();
        sqlite3* raw = nullptr;
        const std::string uri = FileUri(m_File, query);
        const int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        m_Db.reset(raw);
        if (code != SQLITE_OK) {
            reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
            continue;
        }
        sqlite3_extended_result_codes(m_Db.get(), 1);
        if (Check(reason) == OpenOutcome::Opened && LoadRows(reason) == OpenOutcome::Opened) {
            // The rows stay in m_Loaded while the connection goes, so IsOpen() is false and a
            // later Write gives Failed.
            CloseDb();
            return true;
        }
    }
    CloseDb();
    m_Loaded.clear();
    return false;
}

PreferenceDatabase::OpenOutcome PreferenceDatabase::Check(std::string& reason) {
    // The integrity check reads every page, so it also finds truncation and garbage.
    Statement check = Prepare("PRAGMA integrity_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return Failure("integrity check", reason);
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        reason = fmt::format("integrity check: {}", verdict ? verdict : "no answer");
        return OpenOutcome::Damaged;
    }
    return OpenOutcome::Opened;
}

PreferenceDatabase::OpenOutcome PreferenceDatabase::LoadRows(std::string& reason) {
    m_Loaded.clear();
    Statement select = Prepare("SELECT key, type, value FROM prefs");
    if (!select) {
        // A table of another shape is as unreadable as a damaged one.
        reason = fmt::format("read table: {}", LastError());
        return OpenOutcome::Damaged;
    }
    int skipped = 0;
    int stepped = SQLITE_OK;
    while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        // The length comes from SQLite and not from a terminator, so a zero byte inside a key does
        // not cut it short.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        sqlite3_int64 type = sqlite3_column_int64(row, 1);
        int storage = sqlite3_column_type(row, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // A stored 3000000000 is above the int maximum of 2147483647; it is skipped, since a
            // cast would turn it into another number.
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            m_Loaded.emplace_back(std::move(key), static_cast<int>(value));
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            // A whole number stored as an integer is accepted for a float key, so 3 loads as 3.0f.
            m_Loaded.emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            m_Loaded.emplace_back(std::move(key), std::numeric_limits<float>::quiet_NaN());
        } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            const void* bytes = storage == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(row, 2))
                                                       : sqlite3_column_blob(row, 2);
            auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 2));
            m_Loaded.emplace_back(std::move(key), std::string(static_cast<const char*>(bytes), size));
        } else {
            ++skipped;
        }
    }
    // Only SQLITE_DONE means the whole table was read. On any other end the load fails, and
    // callers drop the rows gathered so far.
    if (stepped != SQLITE_DONE) return Failure("read table", reason);
    // Skipped rows do not fail the load. They stay in the file until their key is written or the
    // table is cleared.
    if (skipped > 0) {
        log::Error("preferences: {}: skipped {} unreadable entries", m_File.string(), skipped);
    }
    return OpenOutcome::Opened;
}

bool PreferenceDatabase::MoveAside(std::filesystem::path& aside, std::string& reason) {
    std::error_code error;
    for (int n = 1;; ++n) {
        aside = WithSuffix(m_File, fmt::format(".damaged-{}", n));
        // A number is free only if neither the copy nor its log exists, so an older log is not
        // overwritten. With ".damaged-1" present, the next copy is ".damaged-2".
        if (!std::filesystem::exists(aside, error) && !std::filesystem::exists(WithSuffix(aside, "-wal"), error)) {
            break;
        }
        // The limit is tested after the name, so number 10000 is itself still tried before giving
        // up.
        if (n == 10000) {
            reason = "too many damaged copies";
            return false;
        }
    }
    if (std::filesystem::exists(m_File, error)) {
        std::filesystem::rename(m_File, aside, error);
        if (error) {
            reason = error.message();
            return false;
        }
    }
    // The logs belong to the damaged file: a fresh file must never replay them.
    for (std::string_view suffix : {"-wal", "-journal"}) {
        std::filesystem::path log = WithSuffix(m_File, suffix);
        if (!std::filesystem::exists(log, error)) continue;
        std::filesystem::rename(log, WithSuffix(aside, suffix), error);
        // Deleting a log that cannot be renamed is enough, since it only has to be gone from
        // beside the fresh file. If both fail, the reset stops.
        if (error && !std::filesystem::remove(log, error)) {
            reason = fmt::format("cannot remove {}", log.string());
            return false;
        }
    }
    // This file is only an index into the log, which SQLite rebuilds when needed, so it is deleted
    // and not kept.
    std::filesystem::remove(WithSuffix(m_File, "-shm"), error);
    return true;
}

void PreferenceDatabase::Reset(const std::string& reason) {
    // The connection has to go before the rename, or it would stay attached to the file under its
    // new name.
    CloseDb();
    m_Loaded.clear();
    std::filesystem::path aside;
    std::string why;
    if (!MoveAside(aside, why)) {
        log::Error("preferences: {} is damaged ({}) and cannot be moved aside ({}); preferences will not be saved",
                   m_File.string(), reason, why);
        return;
    }
    // A second failure is final: the fresh file is not reset in turn, which rules out an endless
    // round, and the store is left closed.
    if (TryOpen(why) != OpenOutcome::Opened) {
        CloseDb();
        m_Loaded.clear();
        log::Error("preferences: {} is damaged ({}); moved it to {}, but a fresh store cannot be created ({})",
                   m_File.string(), reason, aside.string(), why);
        return;
    }
    log::Error("preferences: {} is damaged ({}); moved it to {} and started a fresh store", m_File.string(),
               reason, aside.string());
}

PreferenceDatabase::WriteOutcome PreferenceDatabase::Fault(const char* what) {
    // Code and message are taken before the rollback, which would replace both.
    int code = sqlite3_errcode(m_Db.get());
    std::string message = LastError();
    // SQLite ends the transaction by itself on some errors, and a failed BEGIN never starts one;
    // autocommit is then on and a ROLLBACK would itself fail.
    if (!sqlite3_get_autocommit(m_Db.get())) Exec("ROLLBACK");
    // Damage is not logged here, because the Reset expected to follow logs it.
    if (IsDamage(code)) return WriteOutcome::Damaged;
    log::Error("preferences: {}: save failed ({}: {})", m_File.string(), what, message);
    return WriteOutcome::Failed;
}

PreferenceDatabase::WriteOutcome PreferenceDatabase::Write(bool clearAll,
                                                           const std::vector<PreferenceChange>& changes) {
    if (!m_Db) return WriteOutcome::Failed;
    // IMMEDIATE takes the write lock at once, so another writer is met, after the busy wait,
    // before any row has changed.
    if (!Exec("BEGIN IMMEDIATE")) return Fault("begin");
    // The clear runs before the changes; after them it would delete the values just written.
    if (clearAll && !Step(m_Clear.get())) return Fault("clear");
    for (const PreferenceChange& change : changes) {
        const std::string& key = change.key;
        if (!change.value) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because the
            // changes outlive the step and each later use binds anew. The store's 64 MiB limit
            // keeps sizes within int.
            sqlite3_bind_text(m_Erase.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!Step(m_Erase.get())) return Fault("delete");
            continue;
        }
        sqlite3_stmt* upsert = m_Upsert.get();
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const PreferenceValue& value = *change.value;
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, kTypeInt);
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, kTypeFloat);
            // Widening to double is exact, so the cast in LoadRows gives back the very same float.
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_int(upsert, 2, kTypeString);
            sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (!Step(upsert)) return Fault("write");
    }
    if (!Exec("COMMIT")) return Fault("commit");
    return WriteOutcome::Written;
}

}  // namespace engine
