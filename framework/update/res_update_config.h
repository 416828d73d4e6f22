#pragma once
// Where the hot update fetches from. Both addresses are deployment settings set by the
// application before an update; they are empty by default, and with RES_WEB_URL empty the update
// stays off (a check finds nothing to fetch). Main thread only.

#include <string>

namespace fw {

struct ResUpdateConfig {
    // Base address of the bundle server; a bundle's or table's relative path is appended to it.
    static inline std::string RES_WEB_URL;
    // Base address of the package-zip server.
    static inline std::string ZIP_WEB_URL;
};

}  // namespace fw
