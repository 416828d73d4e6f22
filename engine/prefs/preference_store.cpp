/*
 * Serves reads from an in-memory map and gathers the names of changed keys, which a save turns
 * into one batch for the database. A key's value is looked up only at that moment, so ten changes
 * to one key cost one write, and a changed key no longer in the map means a deletion. Public
 * methods take m_Mutex themselves, while Find and SaveLocked expect it to be held. Preferences()
 * and ClosePreferences() manage one shared store under a separate lock.
 */
#include "engine/prefs/preference_store.h"

#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preference_database.h"
#include "engine/resources/folders.h"

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : m_File(std::move(file)), m_Db(std::make_unique<PreferenceDatabase>(m_File)) {
    // The database has said that nothing will be saved.
    m_SaveFailureLogged = m_Db->ReadOnly();
    // Loaded values go straight into the map without being marked as changed, so a save right
    // after opening writes nothing.
    for (auto& [key, value] : m_Db->TakeLoaded()) m_Values.insert_or_assign(std::move(key), std::move(value));
}

PreferenceStore::~PreferenceStore() { Close(); }

std::filesystem::path PreferenceStore::DefaultFile() { return folders::DataFolder() / "preferences.sqlite3"; }

// Gives null both for a missing key and for a value of another type. The pointer leads into the
// map, so it is valid only under the lock, and the getters copy from it before returning.
template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    auto found = m_Values.find(key);
    return found == m_Values.end() ? nullptr : std::get_if<T>(&found->second);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(m_Mutex);
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(m_Mutex);
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(m_Mutex);
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    const std::string* text = std::get_if<std::string>(&value);
    if (key.size() > kMaxTextBytes || (text && text->size() > kMaxTextBytes)) {
        log::Error("preferences: value of key \"{}\" refused: longer than {} bytes",
                   key.substr(0, 64), kMaxTextBytes);
        return;
    }
    std::lock_guard lock(m_Mutex);
    auto found = m_Values.find(key);
    if (found != m_Values.end()) {
        // Values of different types are never equal, so replacing int 1 with float 1.0 is a
        // change. A NaN does not equal itself, so setting it again marks the key again.
        if (found->second == value) return;  // unchanged: nothing to write
        found->second = std::move(value);
    } else {
        m_Values.emplace(std::string(key), std::move(value));
    }
    if (!m_Changed.contains(key)) m_Changed.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    return m_Values.find(key) != m_Values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_Mutex);
    auto found = m_Values.find(key);
    if (found == m_Values.end()) return;
    m_Values.erase(found);
    // The name is kept although the value is gone, because the file may still hold a row for it.
    if (!m_Changed.contains(key)) m_Changed.emplace(key);
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    m_Values.clear();
    // Earlier changes no longer matter once the whole table is to be emptied. Keys set after this
    // are marked again and written after the clear.
    m_Changed.clear();
    m_ClearAll = true;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(m_Mutex);
    return SaveLocked();
}

bool PreferenceStore::SaveLocked() {
    if (m_Changed.empty() && !m_ClearAll) return true;
    if (!m_Db || !m_Db->IsOpen()) {
        if (!m_SaveFailureLogged) {
            m_SaveFailureLogged = true;
            log::Error("preferences: {}: not saved, the store has no open file", m_File.string());
        }
        return false;
    }

    std::vector<PreferenceChange> changes;
    changes.reserve(m_Changed.size());
    for (const std::string& key : m_Changed) {
        auto found = m_Values.find(key);
        // An empty value tells the database to delete the row, which does no harm if the key was
        // set and deleted between two saves and never reached the file.
        changes.push_back({key, found == m_Values.end() ? std::nullopt : std::optional(found->second)});
    }
    PreferenceDatabase::WriteOutcome outcome = m_Db->Write(m_ClearAll, changes);
    if (outcome == PreferenceDatabase::WriteOutcome::Damaged) {
        // The file went bad while open. The cache holds every value: start a fresh file with all of it.
        m_Db->Reset("found while saving");
        changes.clear();
        // The fresh file is empty, so the changed keys alone would lose every value saved earlier.
        for (const auto& [key, value] : m_Values) changes.push_back({key, value});
        outcome = m_Db->IsOpen() ? m_Db->Write(true, changes) : PreferenceDatabase::WriteOutcome::Failed;
    }
    // The changed keys and the clear flag are left as they were, so the next save tries the same
    // work again.
    if (outcome != PreferenceDatabase::WriteOutcome::Written) return false;
    m_Changed.clear();
    m_ClearAll = false;
    return true;
}

void PreferenceStore::Close() {
    std::lock_guard lock(m_Mutex);
    // A second call, such as the destructor's after an explicit Close, ends here.
    if (!m_Db) return;
    SaveLocked();
    m_Db.reset();
}

namespace {

std::mutex& GlobalMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<PreferenceStore>& GlobalStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

PreferenceStore& Preferences() {
    // The lock covers both the test and the creation, so two threads cannot open two stores on one
    // file. The reference returned is valid only until ClosePreferences() runs.
    std::lock_guard lock(GlobalMutex());
    std::unique_ptr<PreferenceStore>& store = GlobalStore();
    if (!store) {
        store = std::make_unique<PreferenceStore>(PreferenceStore::DefaultFile());
        // Registered after the store (and the log it wrote to) exist, so it runs before they
        // are torn down at exit.
        static const bool registered = std::atexit(ClosePreferences) == 0;
        (void)registered;
    }
    return *store;
}

void ClosePreferences() {
    std::lock_guard lock(GlobalMutex());
    // Destroying the store saves it through its destructor; with no store open this does nothing.
    GlobalStore().reset();
}

}  // namespace engine
