#pragma once
// The reply of a remote-configuration service: one value `v` of key `k` in namespace `ns` of
// application `app`.

#include <string>

namespace fw {

struct RemoteConfData {
    std::string app;
    std::string k;
    std::string ns;
    std::string v;
};

struct RemoteConfResponse {
    RemoteConfData data;
    std::string msg;
    bool success = false;
};

}  // namespace fw
