#pragma once
// NetTextRes: a text downloaded from the address after "NetText:", held as the raw asset (UTF-8);
// it has no asset.

#include <string>
#include <string_view>

#include "framework/resources/download_res.h"
#include "framework/resources/pooled_res.h"

namespace fw {

class NetTextRes final : public PooledRes<NetTextRes, DownloadRes> {
public:
    static constexpr std::string_view PREFIX_KEY = "NetText:";

    void SetUp(const std::string& name) override;
    // Stores the address and its cache name; an empty address is ignored.
    void SetUrl(std::string url);
    const std::string& hashCode() const { return m_HashCode; }

protected:
    bool TakeResponse(const WebRequest& request) override;
    std::string NotDoneMessage() const override { return "NetTextRes WWW Not Done! Url:" + url(); }

private:
    std::string m_HashCode;
};

}  // namespace fw
