#pragma once
// LocalAudioRes: an audio clip (WAV) read from a local file, by a name that begins with
// "LocalMusic:" followed by the file path; read through a "file://" web request.

#include <string>
#include <string_view>

#include "framework/resources/download_res.h"
#include "framework/resources/pooled_res.h"

namespace fw {

class LocalAudioRes final : public PooledRes<LocalAudioRes, DownloadRes> {
public:
    static constexpr std::string_view PREFIX_KEY = "LocalMusic:";

    // The path after the prefix, when there is one.
    void SetUp(const std::string& name) override;

protected:
    std::string RequestUrl() const override { return "file://" + url(); }
    bool TakeResponse(const WebRequest& request) override;
    std::string NotDoneMessage() const override { return "LocalAudioRes WWW Not Done! Url:" + url(); }
};

}  // namespace fw
