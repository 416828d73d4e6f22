#pragma once
// The installed package, as the hub reads it.

namespace hub {

struct AppUtilities {
    AppUtilities() = delete;

    // The package's version code through the platform bridge; 1 when it cannot be read or is
    // below 1 (a stored 0 would make every start a new user's).
    static int GetAppVersionCode();
};

}  // namespace hub
