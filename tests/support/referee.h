#pragma once
// Outside referee programs that tests and benchmarks check the games' rules against (a chess
// engine, a sudoku solver). They come from the test list of scripts/install-deps.sh; Debian puts
// some in /usr/games, which is often not on PATH. A missing referee fails the test, never skips it:
//
//     const auto stockfish = tovex_test::FindReferee("stockfish");
//     ASSERT_TRUE(stockfish) << tovex_test::MissingReferee("stockfish");
//
// and in a benchmark: if (!found) { state.SkipWithError(MissingReferee(name).c_str()); return; }
// (no test framework here, so benchmarks can include it).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovex_test {

// The program's path: the first executable file of that name in a PATH folder, else in
// /usr/games; nothing when neither has it.
inline std::optional<std::filesystem::path> FindReferee(std::string_view program) {
    std::string folders;
    if (const char* path = std::getenv("PATH")) folders = path;
    folders += ":/usr/games";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// The failure text for a missing referee: what is missing and how to install it.
inline std::string MissingReferee(std::string_view program) {
    return "the referee program '" + std::string(program) +
           "' is missing (looked on PATH and in /usr/games); install the test packages with "
           "scripts/install-deps.sh --tests";
}

}  // namespace tovex_test
