/*
 * Runs one level's text through parsing, the game's own solution test, a replay on the game board
 * and the solver, gathering faults as strings instead of throwing. Parsing and the solution test
 * end the check when they fail, because the later stages work on their data; other faults pile up.
 * The folder check calls this for each counted level, feeds the figures of the faultless ones into
 * the difficulty's totals, and finally looks for level files outside the counts.
 */
#include "tools/colorconnect/level_check.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "games/levels/colorconnect/connect_board.h"
#include "tools/colorconnect/connect_solver.h"

namespace tools {
namespace {

using games::colorconnect::CellPoint;
using games::colorconnect::ConnectBoard;
using games::colorconnect::RoboticData;

// True for a distance of exactly one step along one axis: a cell and itself give 0, diagonal cells
// give 2, and both are refused.
bool Neighbours(CellPoint a, CellPoint b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// The links of a set of paths, each as its two cells in order.
std::set<std::pair<int, int>> LinksOf(int n, const std::vector<ConnectPath>& paths) {
    std::set<std::pair<int, int>> links;
    for (const ConnectPath& path : paths) {
        for (std::size_t k = 1; k < path.size(); ++k) {
            // A cell becomes the number x * n + y, unique while y stays below n. The smaller
            // number goes first, so a link is the same whichever way its path runs: with n = 5,
            // (1,4) and (2,4) give {9, 14} in both directions.
            const int a = path[k - 1].x * n + path[k - 1].y, b = path[k].x * n + path[k].y;
            links.insert({std::min(a, b), std::max(a, b)});
        }
    }
    return links;
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode hands the parser the file's bytes unchanged on every platform.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::vector<std::string> CheckColorConnectLevel(std::string_view name, std::string_view text, const ConnectRange& range,
                                                ConnectLevelFigures* figures) {
    std::vector<std::string> faults;
    const std::string where = std::string(name) + ": ";
    const engine::Result<RoboticData> read = games::colorconnect::ParseRoboticData(text);
    if (!read) {
        faults.push_back(where + read.Error());
        return faults;
    }
    const RoboticData& data = read.Value();
    const int n = data.rowcols;
    const int pairs = static_cast<int>(data.roboticConfigDatas.size());
    // A wrong size or too many pairs does not end the check, so one run can report these along
    // with the faults found further down.
    if (n < range.minSize || n > range.maxSize) {
        faults.push_back(where + "a board of " + std::to_string(n) + " × " + std::to_string(n) + ", outside " + std::to_string(range.minSize) +
                         " to " + std::to_string(range.maxSize));
    }
    if (pairs > kMaxConnectPairs) faults.push_back(where + std::to_string(pairs) + " pairs, more than " + std::to_string(kMaxConnectPairs));
    // An empty text means the paths are a solution. The steps below take path.front() and replay
    // each cell, so they must not run on data that fails here.
    if (std::string why = games::colorconnect::SolutionError(data); !why.empty()) {
        faults.push_back(where + why);
        return faults;
    }
    std::vector<std::pair<CellPoint, CellPoint>> dots;
    std::vector<ConnectPath> shipped;
    for (std::size_t p = 0; p < data.roboticConfigDatas.size(); ++p) {
        const auto& pair = data.roboticConfigDatas[p];
        dots.emplace_back(pair.Head(), pair.Tail());
        shipped.push_back(pair.TipPath());
        if (!range.dotsMayTouch && Neighbours(pair.Head(), pair.Tail())) {
            faults.push_back(where + "pair " + std::to_string(p) + "'s dots are neighbours");
        }
    }
    // The paths, drawn dot to dot as a player would, win the board.
    ConnectBoard board(n, games::colorconnect::EdgesOf(data));
    // Each release overwrites the result, so the one that counts is the last path's, when the
    // board should be complete. A level without paths stays at None and is reported.
    ConnectBoard::Result result = ConnectBoard::Result::None;
    for (const ConnectPath& path : shipped) {
        board.Press(board.IndexOf(path.front()));
        for (std::size_t k = 1; k < path.size(); ++k) board.Drag(board.IndexOf(path[k]));
        result = board.Release();
    }
    if (result != ConnectBoard::Result::Won) faults.push_back(where + "the paths drawn on the board do not win it");

    // Two is enough to tell none, one and several apart, without counting every solution of a
    // loose level.
    const ConnectSolveResult solved = SolveColorConnect(n, dots, 2);
    // Tested before the count, since a search cut short may have missed solutions and its count
    // proves nothing.
    if (solved.gaveUp) {
        faults.push_back(where + "the solver gave up");
    } else if (solved.solutions == 0) {
        faults.push_back(where + "no solution");
    } else if (solved.solutions > 1) {
        // Compared as sets of links, so the order of the paths and the direction each is listed in
        // make no difference.
        faults.push_back(where + "a second solution");
    } else if (LinksOf(n, solved.first) != LinksOf(n, shipped)) {
        faults.push_back(where + "the one solution is not the shipped paths");
    }
    // The caller's figures stay untouched when there is a fault, so they may be read only after an
    // empty result.
    if (faults.empty() && figures) *figures = {n, pairs, solved.steps};
    return faults;
}

ConnectCheck CheckColorConnectLevels(const std::filesystem::path& folder, const std::array<int, 3>& counts) {
    ConnectCheck check;
    std::set<std::string> expected;
    // Counts and ranges are matched by position: index 0 is Easy, 1 Medium, 2 Hard.
    for (std::size_t d = 0; d < 3; ++d) {
        const ConnectRange& range = kColorConnectRanges[d];
        ConnectDifficultyFigures figures{range.difficulty};
        double total = 0;
        // Starts at 0 for each difficulty, so its first level passes the order test whatever its
        // size.
        int lastSize = 0;
        for (int level = 1; level <= counts[d]; ++level) {
            const std::string name = games::colorconnect::ColorConnectHelper::GetColorConnectConfigFile(range.difficulty, level);
            // Noted before the file is looked for, so the folder scan below can tell counted names
            // from surplus ones.
            expected.insert(name + ".json");
            const std::filesystem::path file = folder / (name + ".json");
            if (!std::filesystem::is_regular_file(file)) {
                check.faults.push_back(name + ": missing");
                continue;
            }
            ConnectLevelFigures level_figures;
            std::vector<std::string> faults = CheckColorConnectLevel(name, ReadFile(file), range, &level_figures);
            // Size is compared only for a level without faults, because otherwise level_figures
            // still holds its zeros.
            if (faults.empty() && level_figures.size < lastSize) faults.push_back(name + ": a smaller board than the level before");
            check.faults.insert(check.faults.end(), faults.begin(), faults.end());
            if (!faults.empty()) continue;
            lastSize = level_figures.size;
            // The minimums start at 0, which std::min would keep for good, so the first counted
            // level sets them: sizes 5 then 6 give 5, not 0. The maximums can grow from 0.
            const bool first = figures.levels++ == 0;
            figures.minSize = first ? level_figures.size : std::min(figures.minSize, level_figures.size);
            figures.maxSize = std::max(figures.maxSize, level_figures.size);
            figures.minPairs = first ? level_figures.pairs : std::min(figures.minPairs, level_figures.pairs);
            figures.maxPairs = std::max(figures.maxPairs, level_figures.pairs);
            figures.maxSteps = std::max(figures.maxSteps, level_figures.steps);
            total += static_cast<double>(level_figures.steps);
        }
        if (figures.levels > 0) figures.meanSteps = total / figures.levels;
        check.figures.push_back(figures);
    }
    // A folder that cannot be opened gives an end iterator and sets the error, so the loop is
    // skipped and the failure is reported after it.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("ColorConnect_", 0) == 0 && entry.path().extension() == ".json" && !expected.count(file)) {
            check.faults.push_back(entry.path().stem().string() + ": a level file past the game list's count");
        }
    }
    if (error) check.faults.push_back("the folder " + folder.string() + " cannot be read: " + error.message());
    return check;
}

}  // namespace tools
