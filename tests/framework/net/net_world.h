/*
 * Tests built on this fixture add routes to the server, start a request and call Pump, which runs
 * the runtime until their condition holds or the time is up. Data, Read and Write place and
 * inspect files below the test's own data folder. The destructor puts back the process-wide
 * settings that a test may have changed.
 */
#pragma once
// A runtime, a data folder of its own and a loopback server, for the network tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/reachability.h"
#include "engine/resources/folders.h"
#include "tests/support/http_test_server.h"
#include "tests/support/pump.h"
#include "tests/support/temp_dir.h"

namespace tovex_test {

class NetWorld : public ::testing::Test {
protected:
    NetWorld() { engine::folders::SetDataFolder(temp.Path() / "data"); }
    ~NetWorld() override {
        // Reachability and the data folder are global, so without these resets the next test would
        // inherit them.
        engine::ResetInternetReachability();
        engine::folders::SetDataFolder({});
    }

    std::string Data(const std::string& rest) const { return (temp.Path() / "data").string() + "/" + rest; }
    bool Pump(const std::function<bool()>& done, double seconds = 10) { return PumpUntil(runtime, done, seconds); }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty string, so a test that must tell missing
        // from empty has to check for existence as well.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& path, const std::string& bytes) {
        // An output stream does not create missing folders, and the write would fail silently.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Bytes that differ from position to position, so an offset mistake shows.
    static std::string Pattern(std::size_t size) {
        std::string s(size, '\0');
        // The product alone repeats every 256 bytes; the added i / 251 breaks that. Position 0
        // gives 0 and position 256 gives 1.
        for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
        return s;
    }

    // Members are destroyed in reverse order: the server goes first, then the log capture and the
    // runtime, and the directory is removed last.
    TempDir temp;
    engine::Runtime runtime;
    engine::LogCapture log;
    HttpTestServer server;
};

}  // namespace tovex_test
