/*
 * Runs a web request and hands its response to the derived kind. LoadAsync goes through
 * OnDownLoadResult, which queues the resource with ResMgr; the routine from StartIEnumeratorTask
 * then sends the request, waits, and calls TakeResponse. The state becomes kReady only when
 * TakeResponse returns true.
 */
#include "framework/resources/download_res.h"

#include <optional>

#include "engine/core/log.h"
#include "framework/resources/res_mgr.h"

namespace fw {

void DownloadRes::LoadAsync() {
    if (!CheckLoadAble()) return;
    SetResState(eResState::kLoading);
    OnDownLoadResult(true);
}

void DownloadRes::OnDownLoadResult(bool success) {
    if (!success) {
        OnResLoadFailed();
        return;
    }
    if (refCount() <= 0) {
        // Nobody wants the result any more; going back from kLoading to kWaiting lets a later
        // LoadAsync start again.
        SetResState(eResState::kWaiting);
        return;
    }
    if (ResMgr* mgr = ResMgr::S()) mgr->PostIEnumeratorTask(shared_from_this());
}

engine::Routine DownloadRes::StartIEnumeratorTask(FinishCallback finish) {
    return Run(std::static_pointer_cast<DownloadRes>(shared_from_this()), std::move(finish));
}

engine::Routine DownloadRes::Run(std::shared_ptr<DownloadRes> self, FinishCallback finish) {
    if (self->refCount() <= 0) {
        self->OnResLoadFailed();
        finish();
        co_return;
    }
    self->m_WWW = WebRequests::Get(self->RequestUrl());
    std::shared_ptr<WebRequest> request = self->m_WWW;
    co_await engine::Wait::Operation(request);
    self->m_WWW = nullptr;
    // Stays false unless TakeResponse accepts the bytes, so the abandoned, errored and unfinished
    // cases all meet in the one failure call below.
    bool stored = false;
    if (self->refCount() <= 0) {
        // Every holder let go meanwhile: fail without a log.
    } else if (!request->error().empty()) {
        engine::log::Error("Res:{}, WWW Errors:{}", request->url(), request->error());
    } else if (!request->IsDone()) {
        engine::log::Error("{}", self->NotDoneMessage());
    } else {
        stored = self->TakeResponse(*request);
    }
    if (stored) self->resState(eResState::kReady);
    else self->OnResLoadFailed();
    finish();
}

void DownloadRes::OnReleaseRes() {
    asset(nullptr);
    m_RawAsset.reset();
}

}  // namespace fw
