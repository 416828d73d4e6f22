#pragma once
// ZipMgr: unpacks package archives on worker threads, one thread per archive, and reports each
// worker's progress, end or error from the per-frame update on the main thread. An archive with
// an unsafe entry (absolute, "..", a link) fails whole, before anything is written.
// Lives on "[Tools]/ZipMgr".
//
// A worker's counters and flags are atomics written by its thread; the thread stores its error
// before its finished flag, and the update reads the finished flag first, so a finished worker is
// reported once, as failed or as finished. Dropping a worker (Clean, destruction) waits for its
// thread to end.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/runtime/bytes.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

using OnZipFinished = engine::Delegate<void(const std::string& zipFile, const std::string& outDir)>;
using OnZipError = engine::Delegate<void(const std::string& zipFile, const std::string& outDir, const std::string& error)>;
// progress 0..1
using OnZipProgress = engine::Delegate<void(const std::string& zipFile, const std::string& outDir, float progress)>;

class ZipMgr : public THostedSingleton<ZipMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[Tools]/ZipMgr"};

    class ZipWorker {
    public:
        ZipWorker(std::string zipFilePath, std::string outDirPath, OnZipFinished onFinished, OnZipError onError,
                  OnZipProgress onProgress);
        // Waits for the thread.
        ~ZipWorker();
        ZipWorker(const ZipWorker&) = delete;
        ZipWorker& operator=(const ZipWorker&) = delete;

        void Start();
        // Reports to the callbacks (main thread); true once the worker has finished.
        bool Report();

    private:
        void Run();
        float Progress() const;

        std::string m_ZipFilePath;
        std::string m_OutDirPath;
        OnZipFinished m_OnZipFinished;
        OnZipError m_OnZipError;
        OnZipProgress m_OnZipProgress;
        std::thread m_Thread;
        std::atomic<bool> m_IsFinish{false};
        std::atomic<bool> m_IsError{false};
        std::string m_ErrorMsg;  // written before m_IsFinish
        std::atomic<std::int64_t> m_FileTotalCount{0};
        std::atomic<std::int64_t> m_FileCompletedCount{0};
        std::atomic<std::int64_t> m_CurFileProcessByteCount{0};
        std::atomic<std::int64_t> m_CurFileTotalByteCount{0};
    };

    ZipMgr() : THostedSingleton(engine::kHookUpdate) {}

    // Starts a worker for the archive; the callbacks (any may be empty) run on the main thread.
    void UnZip(const std::string& zipFilePath, const std::string& outDirPath, OnZipFinished onFinished = nullptr,
               OnZipError onError = nullptr, OnZipProgress onProgress = nullptr);
    // Unpacks an archive held in memory into the folder; false (logged) on failure.
    bool UnZipData(ByteView data, const std::string& outDir);
    // The bytes of the archive's first file entry, or nothing.
    std::optional<Bytes> UnZipData(ByteView data);
    // Drops every worker (waiting for running ones) without reporting.
    void Clean() {
        m_ZipWorkerList.clear();
        m_Cleaned = true;
    }
    std::size_t workerCount() const { return m_ZipWorkerList.size(); }

protected:
    void Update() override;

private:
    std::vector<std::unique_ptr<ZipWorker>> m_ZipWorkerList;
    bool m_Cleaned = false;  // Clean ran during the current update
};

}  // namespace fw
