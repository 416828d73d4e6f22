// The colour-connect level generator: for each difficulty, half its levels on the smaller board
// and half on the larger (Easy 5 × 5 and 6 × 6, Medium 7 × 7 and 8 × 8, Hard 9 × 9 and 10 × 10).
// A level starts as a random path through every cell, cut wherever it would run beside itself,
// so that no path touches itself; then paths whose ends meet are joined, at random, as long as
// the solver still finds one solution only, down to a drawn number of pairs. Within a difficulty
// the levels are ordered by board, then by fewer pairs, then by the solver's steps, and written
// as the game's level files (checked by tools/colorconnect/level_check.h; CI runs the checker,
// not this). Deterministic for a seed.
//
//   tovex_colorconnect_levels --seed 64 --count 150 --out res/colorconnect

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <utility>

#include "framework/util/enum_table.h"
#include "tools/colorconnect/connect_solver.h"
#include "tools/colorconnect/level_check.h"

namespace {

using games::colorconnect::CellPoint;
using Path = std::vector<int>;

struct Board {
    int n;
    bool Adjacent(int a, int b) const { return std::abs(a / n - b / n) + std::abs(a % n - b % n) == 1; }
    std::vector<int> Neighbours(int c) const {
        std::vector<int> out;
        if (c / n + 1 < n) out.push_back(c + n);
        if (c / n > 0) out.push_back(c - n);
        if (c % n > 0) out.push_back(c - 1);
        if (c % n + 1 < n) out.push_back(c + 1);
        return out;
    }
    // No two cells of the path are neighbours unless they follow each other.
    bool Clean(const Path& p) const {
        for (std::size_t i = 0; i < p.size(); ++i) {
            for (std::size_t j = i + 2; j < p.size(); ++j) {
                if (Adjacent(p[i], p[j])) return false;
            }
        }
        return true;
    }
};

// A draw below n, and a shuffle: the same numbers on every platform (the engine's output is
// specified, and these reductions are ours rather than the library's distributions).
int Below(std::mt19937_64& random, std::size_t n) { return static_cast<int>(random() % n); }

template <typename T>
void Shuffle(std::vector<T>& items, std::mt19937_64& random) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<std::size_t>(Below(random, i))]);
}

// A random path through every cell: a row-by-row snake, bent at random by backbite moves.
Path RandomCover(const Board& b, std::mt19937_64& random) {
    const int n = b.n;
    Path p;
    for (int x = 0; x < n; ++x) {
        for (int k = 0; k < n; ++k) p.push_back(x * n + (x % 2 ? n - 1 - k : k));
    }
    std::vector<std::size_t> at(p.size());
    for (int step = 0; step < n * n * n * 20; ++step) {
        if (random() % 2) std::reverse(p.begin(), p.end());
        for (std::size_t i = 0; i < p.size(); ++i) at[static_cast<std::size_t>(p[i])] = i;
        const std::vector<int> next = b.Neighbours(p.front());
        const std::size_t i = at[static_cast<std::size_t>(next[static_cast<std::size_t>(Below(random, next.size()))])];
        if (i > 1) std::reverse(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return p;
}

struct Candidate {
    int n = 0;
    std::vector<Path> paths;
    std::size_t steps = 0;
};

int Solutions(const Board& b, const std::vector<Path>& paths, std::size_t* steps = nullptr) {
    std::vector<std::pair<CellPoint, CellPoint>> pairs;
    for (const Path& p : paths) pairs.push_back({{p.front() / b.n, p.front() % b.n}, {p.back() / b.n, p.back() % b.n}});
    const tools::ConnectSolveResult solved = tools::SolveColorConnect(b.n, pairs, 2, 2'000'000);
    if (steps) *steps = solved.steps;
    return solved.gaveUp ? 2 : solved.solutions;
}

// a and b joined where their ends meet, when the joined path stays clean.
std::optional<Path> Join(const Board& b, const Path& first, const Path& second) {
    for (int fa = 0; fa < 2; ++fa) {
        for (int fb = 0; fb < 2; ++fb) {
            Path x = first, y = second;
            if (fa) std::reverse(x.begin(), x.end());
            if (fb) std::reverse(y.begin(), y.end());
            if (!b.Adjacent(x.back(), y.front())) continue;
            x.insert(x.end(), y.begin(), y.end());
            if (b.Clean(x)) return x;
        }
    }
    return std::nullopt;
}

// A level of n × n with at most maxPairs pairs (fewer when they join to `target`), or none.
std::optional<Candidate> Generate(int n, int target, int maxPairs, std::mt19937_64& random) {
    const Board b{n};
    std::vector<Path> paths;
    Path current;
    for (int c : RandomCover(b, random)) {
        bool touches = false;
        for (std::size_t i = 0; i + 1 < current.size(); ++i) touches = touches || b.Adjacent(current[i], c);
        if (touches) paths.push_back(std::exchange(current, {}));
        current.push_back(c);
    }
    paths.push_back(current);
    const auto hasShort = [](const std::vector<Path>& ps) {
        return std::any_of(ps.begin(), ps.end(), [](const Path& p) { return p.size() < 3; });
    };
    for (;;) {
        const bool shortPaths = hasShort(paths);
        if (!shortPaths && static_cast<int>(paths.size()) <= target && Solutions(b, paths) == 1) break;
        std::vector<std::pair<std::size_t, std::size_t>> joins;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            for (std::size_t j = i + 1; j < paths.size(); ++j) joins.emplace_back(i, j);
        }
        Shuffle(joins, random);
        // Paths too short to be a pair join first.
        std::stable_sort(joins.begin(), joins.end(), [&](const auto& l, const auto& r) {
            return std::min(paths[l.first].size(), paths[l.second].size()) < std::min(paths[r.first].size(), paths[r.second].size());
        });
        bool joined = false;
        for (const auto& [i, j] : joins) {
            const std::optional<Path> path = Join(b, paths[i], paths[j]);
            if (!path) continue;
            std::vector<Path> next;
            for (std::size_t k = 0; k < paths.size(); ++k) {
                if (k != i && k != j) next.push_back(paths[k]);
            }
            next.push_back(*path);
            if (!shortPaths && !hasShort(next) && Solutions(b, next) != 1) continue;
            paths = std::move(next);
            joined = true;
            break;
        }
        if (!joined) break;
    }
    Candidate level{n, std::move(paths), 0};
    if (hasShort(level.paths) || static_cast<int>(level.paths.size()) > maxPairs || Solutions(b, level.paths, &level.steps) != 1) {
        return std::nullopt;
    }
    // Colours in the order of the heads, top row first, as the board meets them.
    for (Path& p : level.paths) {
        if (p.back() > p.front()) std::reverse(p.begin(), p.end());
    }
    std::sort(level.paths.begin(), level.paths.end(), [](const Path& l, const Path& r) { return l.front() > r.front(); });
    return level;
}

std::string Text(int n, int cell) { return games::colorconnect::CellPointText({cell / n, cell % n}); }

std::string LevelText(const Candidate& level) {
    const int n = level.n;
    std::string out = "{\n  \"rowcols\": " + std::to_string(n) + ",\n  \"roboticConfigDatas\": [\n";
    for (std::size_t k = 0; k < level.paths.size(); ++k) {
        const Path& p = level.paths[k];
        out += "    {\"Headx_Y\": \"" + Text(n, p.front()) + "\", \"Tailx_Y\": \"" + Text(n, p.back()) + "\", \"Pathx_Ys\": [";
        for (std::size_t i = 0; i < p.size(); ++i) out += (i ? ", \"" : "\"") + Text(n, p[i]) + "\"";
        out += std::string("]}") + (k + 1 < level.paths.size() ? "," : "") + "\n";
    }
    return out + "  ]\n}\n";
}

// The fewest and most pairs drawn for a board.
std::pair<int, int> PairRange(int n) {
    switch (n) {
        case 5: return {4, 6};
        case 6: return {5, 7};
        case 7: return {6, 9};
        case 8: return {7, 10};
        case 9: return {8, 12};
        default: return {9, tools::kMaxConnectPairs};
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates the colour-connect level files"};
    std::uint64_t seed = 64;
    int count = 150;
    std::string out;
    app.add_option("--seed", seed);
    app.add_option("--count", count);
    app.add_option("--out", out)->required();
    CLI11_PARSE(app, argc, argv);

    std::mt19937_64 random(seed);
    std::set<std::string> made;
    for (const tools::ConnectRange& range : tools::kColorConnectRanges) {
        std::vector<Candidate> levels;
        for (int i = 0; i < count; ++i) {
            const int n = i < count / 2 ? range.minSize : range.maxSize;
            const auto [fewest, most] = PairRange(n);
            for (;;) {
                const int target = fewest + Below(random, static_cast<std::size_t>(most - fewest + 1));
                std::optional<Candidate> level = Generate(n, target, most, random);
                if (!level || !made.insert(LevelText(*level)).second) continue;
                levels.push_back(std::move(*level));
                break;
            }
        }
        std::stable_sort(levels.begin(), levels.end(), [](const Candidate& a, const Candidate& b) {
            if (a.n != b.n) return a.n < b.n;
            if (a.paths.size() != b.paths.size()) return a.paths.size() > b.paths.size();
            return a.steps < b.steps;
        });
        for (int i = 0; i < count; ++i) {
            const std::string name = games::colorconnect::ColorConnectHelper::GetColorConnectConfigFile(range.difficulty, i + 1);
            std::ofstream(std::filesystem::path(out) / (name + ".json"), std::ios::binary) << LevelText(levels[static_cast<std::size_t>(i)]);
        }
        std::cerr << fw::EnumToString(range.difficulty) << ": " << count << " levels\n";
    }
    return 0;
}
