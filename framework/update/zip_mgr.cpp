/*
 * Extracts zip archives either on a worker thread or directly on the calling thread. UnZip creates
 * a worker whose thread runs the extraction and publishes its counts through atomics; Update polls
 * each worker with Report, which turns those counts into callbacks and tells when the worker can
 * be dropped. Both UnZipData overloads bypass the workers and return only when the work is done.
 */
#include "framework/update/zip_mgr.h"

#include "engine/core/log.h"
#include "engine/resources/zip_archive.h"
#include "engine/resources/zip_extract.h"

namespace fw {

ZipMgr::ZipWorker::ZipWorker(std::string zipFilePath, std::string outDirPath, OnZipFinished onFinished,
                             OnZipError onError, OnZipProgress onProgress)
    : m_ZipFilePath(std::move(zipFilePath)),
      m_OutDirPath(std::move(outDirPath)),
      m_OnZipFinished(std::move(onFinished)),
      m_OnZipError(std::move(onError)),
      m_OnZipProgress(std::move(onProgress)) {}

// Destroying a std::thread that is still joinable would terminate the program; a worker that was
// never started has nothing to join.
ZipMgr::ZipWorker::~ZipWorker() {
    if (m_Thread.joinable()) m_Thread.join();
}

void ZipMgr::ZipWorker::Start() {
    // The thread holds a raw pointer to this worker, so the worker must keep its address; the list
    // stores unique_ptrs and can move them freely.
    m_Thread = std::thread([this] { Run(); });
}

void ZipMgr::ZipWorker::Run() {
    engine::ZipExtractCallbacks callbacks;
    callbacks.onOpened = [this](std::int64_t count) { m_FileTotalCount.store(count); };
    callbacks.onBytes = [this](std::int64_t processed, std::int64_t size) {
        m_CurFileProcessByteCount.store(processed);
        // Without a positive size the processed count stands in for it, so 500 bytes of size 0
        // read as 500 / 500.
        m_CurFileTotalByteCount.store(size > 0 ? size : processed);
    };
    callbacks.onEntryDone = [this] { m_FileCompletedCount.fetch_add(1); };
    engine::Result<std::int64_t> result = engine::ExtractZipFile(m_ZipFilePath, m_OutDirPath, callbacks);
    if (!result) {
        engine::log::Error("{}", result.Error());
        m_ErrorMsg = result.Error();
        m_IsError.store(true);
    }
    // Pairs with the acquire load in Report: once that sees true, the plain string m_ErrorMsg is
    // complete and can be read without a lock.
    m_IsFinish.store(true, std::memory_order_release);
}

// A single entry is measured in bytes, several in completed entries: 3 of 4 done gives 0.75,
// whatever their sizes.
float ZipMgr::ZipWorker::Progress() const {
    const std::int64_t total = m_FileTotalCount.load();
    if (total == 1) {
        const std::int64_t size = m_CurFileTotalByteCount.load();
        const std::int64_t processed = m_CurFileProcessByteCount.load();
        if (size == 0) return m_FileCompletedCount.load() > 0 ? 1.0f : 0.0f;
        return static_cast<float>(static_cast<double>(processed) / static_cast<double>(size));
    }
    if (total == 0) return m_IsFinish.load() ? 1.0f : 0.0f;
    return static_cast<float>(static_cast<double>(m_FileCompletedCount.load()) / static_cast<double>(total));
}

bool ZipMgr::ZipWorker::Report() {
    // Read before Progress, so a finished worker's last progress report uses its final counts. A
    // failed worker gets no last progress report, only the error.
    const bool finished = m_IsFinish.load(std::memory_order_acquire);
    if (finished && m_IsError.load()) {
        const OnZipError onError = std::exchange(m_OnZipError, nullptr);
        m_OnZipFinished = nullptr;
        m_OnZipProgress = nullptr;
        if (onError) onError(m_ZipFilePath, m_OutDirPath, m_ErrorMsg);
        return true;
    }
    if (m_OnZipProgress) m_OnZipProgress(m_ZipFilePath, m_OutDirPath, Progress());
    if (finished) {
        const OnZipFinished onFinished = std::exchange(m_OnZipFinished, nullptr);
        m_OnZipError = nullptr;
        m_OnZipProgress = nullptr;
        if (onFinished) onFinished(m_ZipFilePath, m_OutDirPath);
    }
    return finished;
}

void ZipMgr::UnZip(const std::string& zipFilePath, const std::string& outDirPath, OnZipFinished onFinished,
                   OnZipError onError, OnZipProgress onProgress) {
    auto worker = std::make_unique<ZipWorker>(zipFilePath, outDirPath, std::move(onFinished), std::move(onError),
                                              std::move(onProgress));
    worker->Start();
    m_ZipWorkerList.push_back(std::move(worker));
}

void ZipMgr::Update() {
    // Last to first. A callback may start workers (reported from the next frame on) or Clean.
    std::vector<std::unique_ptr<ZipWorker>> workers = std::move(m_ZipWorkerList);
    m_ZipWorkerList.clear();
    m_Cleaned = false;
    for (std::size_t i = workers.size(); i-- > 0 && !m_Cleaned;) {
        // Resetting leaves a null in place, so the remaining indexes stay valid until the erase
        // below.
        if (workers[i]->Report()) workers[i].reset();
    }
    if (m_Cleaned) return;  // `workers` go; only those started after Clean stay
    std::erase(workers, nullptr);
    // Workers started by callbacks go after the survivors: with A, B, C running, B finishing and D
    // started, the list becomes A, C, D.
    for (auto& added : m_ZipWorkerList) workers.push_back(std::move(added));
    m_ZipWorkerList = std::move(workers);
}

bool ZipMgr::UnZipData(ByteView data, const std::string& outDir) {
    engine::Result<std::int64_t> result = engine::ExtractZipMemory({data.begin(), data.end()}, "zip data", outDir);
    if (!result) {
        engine::log::Error("Unzip Data error: {}", result.Error());
        return false;
    }
    return true;
}

// Unlike the overload that unpacks to a folder, this one logs nothing here: an unreadable or empty
// archive and a failed read all give nullopt.
std::optional<Bytes> ZipMgr::UnZipData(ByteView data) {
    engine::Result<engine::ZipArchive> archive = engine::ZipArchive::OpenMemory({data.begin(), data.end()}, "zip data");
    if (!archive || archive->Entries().empty()) return std::nullopt;
    engine::Result<std::vector<std::uint8_t>> bytes = archive->ReadBytes(archive->Entries().front(), engine::ZipArchive::Case::Sensitive);
    if (!bytes) return std::nullopt;
    return std::move(bytes).Value();
}

}  // namespace fw
