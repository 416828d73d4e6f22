#pragma once
// DownloadRes: the shared flow of the kinds read through a web request (a local audio file, a
// downloaded picture or text). They load only asynchronously: the routine sends the request,
// waits for it, and turns the response into the asset. Anything the download made is dropped on
// release.

#include <memory>
#include <optional>
#include <string>

#include "framework/resources/abstract_res.h"
#include "framework/resources/web_request.h"

namespace fw {

class DownloadRes : public AbstractRes {
public:
    const std::string& url() const { return m_Url; }
    const std::string* rawAsset() const override { return m_RawAsset ? &*m_RawAsset : nullptr; }

    // Queues the download (state kLoading).
    void LoadAsync() override;
    // False: state kWaiting and a failure notice. True: queued while somebody holds the resource,
    // otherwise only back to kWaiting.
    void OnDownLoadResult(bool success);
    engine::Routine StartIEnumeratorTask(FinishCallback finish) override;

protected:
    void SetUrlText(std::string url) { m_Url = std::move(url); }
    void SetRawAsset(std::optional<std::string> text) { m_RawAsset = std::move(text); }
    // The address the request goes to.
    virtual std::string RequestUrl() const { return m_Url; }
    // Stores the asset made from the response; false (logged) when the bytes are unusable.
    virtual bool TakeResponse(const WebRequest& request) = 0;
    // The message of a request that ended without being done.
    virtual std::string NotDoneMessage() const = 0;
    float CalculateProgress() const override { return m_WWW ? m_WWW->Progress() : 0.0f; }
    void OnReleaseRes() override;

private:
    static engine::Routine Run(std::shared_ptr<DownloadRes> self, FinishCallback finish);

    std::string m_Url;
    std::optional<std::string> m_RawAsset;
    std::shared_ptr<WebRequest> m_WWW;
};

}  // namespace fw
