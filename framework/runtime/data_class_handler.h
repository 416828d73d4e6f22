#pragma once
// One data record of type T kept in a JSON file in the data folder's cache folder, AES-encrypted
// by default (serialize_helper.h). Load reads the file or makes a record with default data;
// Save writes the record when it is dirty. With auto-save on, the per-frame hooks
// (loop_behaviour.h) save it at the end of every frame, when the application pauses and when it
// quits.
//
// Files are never lost to a failure: a write goes through IOHelper's temporary file and rename,
// and a failed write keeps the record dirty, so a later save writes it again (the end-of-frame
// save waits DataClassFiles::kRetryIntervalSeconds of real time between tries). A file that
// exists but does not read or decrypt is renamed aside to "<file>.bad" before defaults replace it.
//
// The handler owns its record. The automatic-save listeners it registers are removed by
// DisableAutoSave and by its destructor, and do nothing once it is gone. Main thread only.

#include "framework/runtime/data_class_files.h"
#include "framework/runtime/i_data_class_handler.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/loop_behaviour.h"
#include "framework/runtime/serialize_helper.h"
#include "framework/util/log.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/time/time.h"

#include <concepts>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace fw {

template <class T>
    requires std::derived_from<T, IDataClass> && std::default_initializable<T> && std::movable<T>
class DataClassHandler final : public IDataClassHandler {
public:
    DataClassHandler() = default;
    ~DataClassHandler() override {
        DisableAutoSave();
        m_Life->alive = false;
    }
    DataClassHandler(const DataClassHandler&) = delete;
    DataClassHandler& operator=(const DataClassHandler&) = delete;

    // Not read by any operation.
    std::string netDataKey;
    // Whether the file is encrypted and its default name hashed. Change it before the first save.
    bool ENCRY = true;

    // The held record (owned here), or null before Load.
    T* data() const { return m_Data.get(); }
    void data(std::unique_ptr<T> record) { m_Data = std::move(record); }
    IDataClass* GetDataClass() const override { return m_Data.get(); }

    // The file name (empty: derived from T) and a text appended after it (such as ".json"). Both
    // have effect only until the path is first used.
    void SetFileName(std::string fileName) override { m_FileName = std::move(fileName); }
    void SetFilePathDir(std::string text) { m_FileDirPath = std::move(text); }

    // The cache folder + the file name + the appended text, fixed on first use.
    const std::string& dataFilePath() {
        if (m_FilePath.empty()) {
            const std::string name = m_FileName.empty() ? DataClassFiles::DefaultFileName(typeid(T), ENCRY) : m_FileName;
            m_FilePath = persistentDataPath4Recorder() + name + m_FileDirPath;
        }
        return m_FilePath;
    }

    // The cache folder + the default file name of U.
    template <class U>
    std::string GetDataFilePathByType() const {
        return persistentDataPath4Recorder() + DataClassFiles::DefaultFileName(typeid(U), ENCRY);
    }

    static std::string persistentDataPath4Recorder() { return DataClassFiles::CacheFolder(); }

    // Reads the file, or makes a dirty record with default data when there is none or it does
    // not read (the unreadable file is set aside first); then the record's OnDataLoadFinish.
    // Nothing when a record is already held.
    void Load() override {
        if (m_Data) return;
        const std::string& path = dataFilePath();
        std::unique_ptr<T> record;
        try {
            if (IOHelper::IsFileExist(path)) {
                if (auto read = SerializeHelper::DeserializeJson<T>(path, ENCRY)) {
                    record = std::make_unique<T>(std::move(*read));
                } else {
                    DataClassFiles::SetAside(path);
                }
            }
            if (!record) record = NewDefaultRecord();
        } catch (const std::exception& e) {
            engine::log::Error("load {} data err:{}", FileName(), e.what());
            m_Data = NewDefaultRecord();  // an exception here goes to the caller, with no record held
            return;
        }
        m_Data = std::move(record);
        FinishLoad();
    }

    // Replaces the record with a dirty one holding default data, then its OnDataLoadFinish.
    void ResetAsNew() {
        m_Data = NewDefaultRecord();
        FinishLoad();
    }

    // Writes the record when it is dirty or `force` is set; true when the file was written. The
    // dirty flag clears only when the write succeeded.
    bool Save(bool force = false) {
        if (!m_Data || (!force && !m_Data->isDirty())) return false;
        bool written = false;
        try {
            written = SerializeHelper::SerializeJson(dataFilePath(), *m_Data, ENCRY);
        } catch (const std::exception& e) {
            engine::log::Error("save data error:{}", e.what());
        }
        if (written) m_Data->ResetDataDirty();
        return written;
    }

    bool autoSave() const { return m_AutoSave; }
    // Registers (true) or removes (false) the pause, quit and end-of-frame saves; the current value
    // again does nothing. Without per-frame hooks (no runtime, or quitting) it stays off, logged.
    void autoSave(bool on) {
        if (on == m_AutoSave) return;
        if (on) {
            LoopBehaviour* loop = THostedSingleton<LoopBehaviour>::S();
            if (!loop) {
                engine::log::Warning("auto save of {} needs the per-frame hooks; it stays off", FileName());
                return;
            }
            loop->AddAppPauseListener(m_OnPause);
            loop->AddAppQuitListener(m_OnQuit);
            loop->AddLateUpdateListener(m_OnFrameEnd);
            m_Loop = loop;
        } else if (LoopBehaviour* loop = m_Loop.Get()) {
            loop->RemoveAppPauseListener(m_OnPause);
            loop->RemoveAppQuitListener(m_OnQuit);
            loop->RemoveLateUpdateListener(m_OnFrameEnd);
        }
        m_AutoSave = on;
    }
    void EnableAutoSave() override { autoSave(true); }
    void DisableAutoSave() { autoSave(false); }

    void RefreshDataByDay() override {
        if (m_Data) m_Data->RefreshDataByDay();
    }

private:
    static std::unique_ptr<T> NewDefaultRecord() {
        auto record = std::make_unique<T>();
        record->InitWithDefaultData();
        record->SetDataDirty();
        return record;
    }

    void FinishLoad() {
        try {
            m_Data->OnDataLoadFinish();
        } catch (const std::exception& e) {
            Log::e(std::string("save data load error:") + e.what());
        }
    }

    std::string FileName() { return std::filesystem::path(dataFilePath()).filename().string(); }

    void SaveAtFrameEnd() {
        if (!m_Data || !m_Data->isDirty()) return;
        const double now = engine::Time::RealtimeSinceStartup();
        if (now < m_RetryAfter) return;
        if (!Save(false)) m_RetryAfter = now + DataClassFiles::kRetryIntervalSeconds;
    }

    std::unique_ptr<T> m_Data;
    std::string m_FileName;
    bool m_AutoSave = false;
    std::string m_FileDirPath;
    std::string m_FilePath;
    // Real time (seconds) before which the end-of-frame save does not try again after a failure.
    double m_RetryAfter = -std::numeric_limits<double>::infinity();

    // The listeners hold the life token, not the handler: once the handler is gone they do nothing.
    std::shared_ptr<engine::LifeToken> m_Life = std::make_shared<engine::LifeToken>();
    engine::Ref<LoopBehaviour> m_Loop;  // the hooks the listeners were added to
    LoopBehaviour::PauseListener m_OnPause{[this, life = m_Life](bool paused) {
        if (life->alive && paused) Save(false);
    }};
    LoopBehaviour::Listener m_OnQuit{[this, life = m_Life] {
        if (life->alive) Save(false);
    }};
    LoopBehaviour::Listener m_OnFrameEnd{[this, life = m_Life] {
        if (life->alive) SaveAtFrameEnd();
    }};
};

}  // namespace fw
