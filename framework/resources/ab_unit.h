#pragma once
// One asset bundle of the asset-bundle data table: its name, the bundles it depends on, the
// digest and size of its file and its build time.

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

struct ABUnit {
    std::string abName;                  // a relative path such as "hub" or "ui/main.bundle"
    std::vector<std::string> abDepends;  // bundle names; empty stands for "none"
    std::string md5;                     // hex digest of the bundle file
    std::int64_t buildTime = 0;          // 100-nanosecond ticks
    std::int32_t fileSize = 0;           // bytes

    // "ABName:{name}<{md5}>-<{buildTime}>-<{size}B>" followed by " #:{dependency}" for each one.
    std::string ToString() const;
};

}  // namespace fw
