#pragma once
// NetImageRes: a picture (PNG) downloaded from the address after "NetImage:". Its local cache
// name is "Photo_" + the address's 32-bit string hash in decimal.

#include <string>
#include <string_view>

#include "framework/resources/download_res.h"
#include "framework/resources/pooled_res.h"

namespace fw {

// "Photo_{hash}" for an address.
std::string PhotoCacheName(std::string_view url);

class NetImageRes final : public PooledRes<NetImageRes, DownloadRes> {
public:
    static constexpr std::string_view PREFIX_KEY = "NetImage:";

    void SetUp(const std::string& name) override;
    // Stores the address and its cache name; an empty address is ignored.
    void SetUrl(std::string url);
    const std::string& hashCode() const { return m_HashCode; }

protected:
    bool TakeResponse(const WebRequest& request) override;
    std::string NotDoneMessage() const override { return "NetImageRes WWW Not Done! Url:" + url(); }

private:
    std::string m_HashCode;
};

}  // namespace fw
