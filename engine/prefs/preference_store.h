#pragma once
// The key-value preference store: int, float and string values by text key, kept in one SQLite
// file (see PreferenceDatabase).
//
// Every value lives in an in-memory cache loaded at open, so reads never touch the file. Set,
// DeleteKey and DeleteAll change the cache only; Save writes the keys changed since the last
// save in one transaction; Close (and the destructor) saves once more. A process that dies
// loses at most what was not saved, never the file.
//
// Types: a key holds one type at a time; setting it with another type replaces value and type.
// A getter of another type than the stored one returns its default (GetInt on a float key,
// GetFloat on an int key, GetString on a number key all give the default), as does a missing key.
//
// Meant for the main thread. Calls from other threads are serialised by a lock, so misuse
// cannot corrupt the cache or the file.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/prefs/preference_value.h"

namespace engine {

class PreferenceDatabase;

class PreferenceStore {
public:
    // Keys and string values longer than this (bytes) are refused with a logged error.
    static constexpr std::size_t kMaxTextBytes = 64u * 1024 * 1024;

    // Opens or creates the store in `file`; never fails (see PreferenceDatabase for damaged or
    // unusable files: an unusable file leaves a store that works in memory and fails its saves;
    // a read-only one gives its values to such a store).
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The data folder's "preferences.sqlite3".
    static std::filesystem::path DefaultFile();

    const std::filesystem::path& File() const { return m_File; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last successful save. True when they are on disk (or there
    // were none); false (error logged) keeps them for the next save.
    bool Save();
    // Saves and closes the file. Later changes stay in memory and their saves fail.
    void Close();

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Cache = std::unordered_map<std::string, PreferenceValue, KeyHash, std::equal_to<>>;

    void Set(std::string_view key, PreferenceValue value);
    template <class T>
    const T* Find(std::string_view key) const;
    bool SaveLocked();

    const std::filesystem::path m_File;
    mutable std::mutex m_Mutex;
    Cache m_Values;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> m_Changed;  // keys to write or delete
    bool m_ClearAll = false;  // DeleteAll since the last save: the file's rows go first
    bool m_SaveFailureLogged = false;
    std::unique_ptr<PreferenceDatabase> m_Db;  // null once closed
};

// The process-wide store in PreferenceStore::DefaultFile(), opened on first use. It is closed
// (saved) at a normal exit, or earlier by ClosePreferences(); a later call opens it again.
PreferenceStore& Preferences();
void ClosePreferences();

}  // namespace engine
