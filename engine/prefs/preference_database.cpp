#include "engine/prefs/preference_database.h"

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

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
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
        case OpenOutcome::Unusable:
            CloseDb();
            log::Error("preferences: cannot open {} ({}); preferences will not be saved", m_File.string(),
                       reason);
            break;
    }
}

PreferenceDatabase::~PreferenceDatabase() { CloseDb(); }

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

PreferenceDatabase::Statement PreferenceDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(m_Db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

bool PreferenceDatabase::Step(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

PreferenceDatabase::OpenOutcome PreferenceDatabase::TryOpen(std::string& reason) {
    CloseDb();
    m_Loaded.clear();
    std::error_code error;
    if (std::filesystem::is_directory(m_File, error)) {
        reason = "a folder is in its place";
        return OpenOutcome::Unusable;
    }
    std::filesystem::create_directories(m_File.parent_path(), error);

    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(m_File.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_Db.reset(raw);
    if (code != SQLITE_OK) {
        reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        return IsDamage(code) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    }
    sqlite3_extended_result_codes(m_Db.get(), 1);
    // Another process holding a write lock makes us wait this long (ms) before failing.
    sqlite3_busy_timeout(m_Db.get(), 250);

    auto failure = [&](std::string_view what) {
        int failed = sqlite3_errcode(m_Db.get());
        reason = fmt::format("{}: {}", what, LastError());
        return IsDamage(failed) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    };

    // The integrity check reads every page, so it also finds truncation and garbage.
    {
        Statement check = Prepare("PRAGMA integrity_check(1)");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return failure("integrity check");
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            reason = fmt::format("integrity check: {}", verdict ? verdict : "no answer");
            return OpenOutcome::Damaged;
        }
    }
    // WAL: a save is one append to the log, and a process killed mid-save leaves the last
    // committed save readable. NORMAL sync keeps every committed save across a process crash;
    // only a power loss can drop the latest saves (never the file).
    {
        Statement mode = Prepare("PRAGMA journal_mode=WAL");
        if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return failure("journal mode");
        const char* chosen = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
        if (!chosen || std::string_view(chosen) != "wal") {
            log::Warning("preferences: {} does not support WAL mode (got {})", m_File.string(),
                         chosen ? chosen : "nothing");
        }
    }
    if (!Exec("PRAGMA synchronous=NORMAL")) return failure("sync mode");
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs("
              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")) {
        return failure("create table");
    }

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
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        sqlite3_int64 type = sqlite3_column_int64(row, 1);
        int storage = sqlite3_column_type(row, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            m_Loaded.emplace_back(std::move(key), static_cast<int>(value));
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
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
    if (stepped != SQLITE_DONE) return failure("read table");
    if (skipped > 0) {
        log::Error("preferences: {}: skipped {} unreadable entries", m_File.string(), skipped);
    }

    m_Upsert = Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    m_Erase = Prepare("DELETE FROM prefs WHERE key = ?1");
    m_Clear = Prepare("DELETE FROM prefs");
    if (!m_Upsert || !m_Erase || !m_Clear) return failure("prepare");
    return OpenOutcome::Opened;
}

bool PreferenceDatabase::MoveAside(std::filesystem::path& aside, std::string& reason) {
    std::error_code error;
    for (int n = 1;; ++n) {
        aside = WithSuffix(m_File, fmt::format(".damaged-{}", n));
        if (!std::filesystem::exists(aside, error) && !std::filesystem::exists(WithSuffix(aside, "-wal"), error)) {
            break;
        }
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
        if (error && !std::filesystem::remove(log, error)) {
            reason = fmt::format("cannot remove {}", log.string());
            return false;
        }
    }
    std::filesystem::remove(WithSuffix(m_File, "-shm"), error);
    return true;
}

void PreferenceDatabase::Reset(const std::string& reason) {
    CloseDb();
    m_Loaded.clear();
    std::filesystem::path aside;
    std::string why;
    if (!MoveAside(aside, why)) {
        log::Error("preferences: {} is damaged ({}) and cannot be moved aside ({}); preferences will not be saved",
                   m_File.string(), reason, why);
        return;
    }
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
    int code = sqlite3_errcode(m_Db.get());
    std::string message = LastError();
    if (!sqlite3_get_autocommit(m_Db.get())) Exec("ROLLBACK");
    if (IsDamage(code)) return WriteOutcome::Damaged;
    log::Error("preferences: {}: save failed ({}: {})", m_File.string(), what, message);
    return WriteOutcome::Failed;
}

PreferenceDatabase::WriteOutcome PreferenceDatabase::Write(bool clearAll,
                                                           const std::vector<PreferenceChange>& changes) {
    if (!m_Db) return WriteOutcome::Failed;
    if (!Exec("BEGIN IMMEDIATE")) return Fault("begin");
    if (clearAll && !Step(m_Clear.get())) return Fault("clear");
    for (const PreferenceChange& change : changes) {
        const std::string& key = change.key;
        if (!change.value) {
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
