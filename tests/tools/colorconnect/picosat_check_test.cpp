// An outside check of the shipped colour-connect levels: each level becomes clauses for the SAT
// solver picosat (a colour per cell, a link per pair of neighbours; linked cells share a colour;
// an end dot has one link, every other cell two), loops of links being cut as they turn up. Each
// level has exactly one solution, the links of its shipped paths: once those are blocked, none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>

#include "games/levels/colorconnect/robotic_data.h"
#include "tests/support/referee.h"
#include "tests/tools/shipped_tree.h"

namespace {

using tools_test::ListedCounts;
using tools_test::ReadFile;
using tools_test::SourceTree;
using games::colorconnect::CellPoint;
using games::colorconnect::RoboticData;
using Links = std::set<std::pair<int, int>>;

class Clauses {
public:
    int Var() { return ++m_Vars; }
    void Add(std::vector<int> clause) { m_Clauses.push_back(std::move(clause)); }
    // Exactly k of the literals hold: for a few literals every set of k + 1 is forbidden and so is
    // every set of n - k + 1 all false; exactly one of many is one clause and a clause per pair.
    void Exactly(const std::vector<int>& vars, int k) {
        const int n = static_cast<int>(vars.size());
        if (k == 1 && n > 4) {
            Add(vars);
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) Add({-vars[static_cast<std::size_t>(i)], -vars[static_cast<std::size_t>(j)]});
            }
            return;
        }
        for (int mask = 0; mask < (1 << n); ++mask) {
            const int ones = __builtin_popcount(static_cast<unsigned>(mask));
            if (ones != k + 1 && ones != n - k + 1) continue;
            std::vector<int> atMost, atLeast;
            for (int i = 0; i < n; ++i) {
                if (mask >> i & 1) atMost.push_back(-vars[static_cast<std::size_t>(i)]), atLeast.push_back(vars[static_cast<std::size_t>(i)]);
            }
            if (ones == k + 1) Add(atMost);
            if (ones == n - k + 1) Add(atLeast);
        }
    }
    std::string Dimacs() const {
        std::string out = "p cnf " + std::to_string(m_Vars) + " " + std::to_string(m_Clauses.size()) + "\n";
        for (const auto& c : m_Clauses) {
            for (int l : c) out += std::to_string(l) + " ";
            out += "0\n";
        }
        return out;
    }

private:
    int m_Vars = 0;
    std::vector<std::vector<int>> m_Clauses;
};

// A level's clauses and the variable of each link.
struct Encoding {
    Clauses clauses;
    std::vector<std::pair<std::pair<int, int>, int>> links;  // (cell, cell), variable
    std::set<int> dots;
    int cells = 0;
};

Encoding Encode(const RoboticData& data) {
    Encoding e;
    const int n = data.rowcols, colors = static_cast<int>(data.roboticConfigDatas.size());
    e.cells = n * n;
    std::vector<std::vector<int>> color(static_cast<std::size_t>(e.cells));
    for (auto& c : color) {
        for (int k = 0; k < colors; ++k) c.push_back(e.clauses.Var());
        e.clauses.Exactly(c, 1);
    }
    for (int k = 0; k < colors; ++k) {
        for (const CellPoint dot : {data.roboticConfigDatas[static_cast<std::size_t>(k)].Head(), data.roboticConfigDatas[static_cast<std::size_t>(k)].Tail()}) {
            const int cell = dot.x * n + dot.y;
            e.dots.insert(cell);
            e.clauses.Add({color[static_cast<std::size_t>(cell)][static_cast<std::size_t>(k)]});
        }
    }
    std::vector<std::vector<int>> around(static_cast<std::size_t>(e.cells));
    for (int a = 0; a < e.cells; ++a) {
        for (const int b : {a + 1, a + n}) {
            if (b >= e.cells || (b == a + 1 && b % n == 0)) continue;
            const int link = e.clauses.Var();
            e.links.push_back({{a, b}, link});
            around[static_cast<std::size_t>(a)].push_back(link);
            around[static_cast<std::size_t>(b)].push_back(link);
            for (int k = 0; k < colors; ++k) {
                const int ca = color[static_cast<std::size_t>(a)][static_cast<std::size_t>(k)], cb = color[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)];
                e.clauses.Add({-link, -ca, cb});
                e.clauses.Add({-link, -cb, ca});
            }
        }
    }
    for (int c = 0; c < e.cells; ++c) e.clauses.Exactly(around[static_cast<std::size_t>(c)], e.dots.count(c) ? 1 : 2);
    return e;
}

// picosat's model of the clauses (the true variables), or none when they cannot be met.
std::optional<std::set<int>> RunPicosat(const std::filesystem::path& picosat, const Clauses& clauses, std::string* failure) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / ("colorconnect_level_" + std::to_string(getpid()) + ".cnf");
    std::ofstream(file, std::ios::binary) << clauses.Dimacs();
    const std::string command = picosat.string() + " " + file.string();
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        *failure = "cannot run " + command;
        return std::nullopt;
    }
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), got);
    pipe.reset();
    std::filesystem::remove(file);
    if (output.find("s UNSATISFIABLE") != std::string::npos) return std::nullopt;
    if (output.find("s SATISFIABLE") == std::string::npos) {
        *failure = "picosat said: " + output.substr(0, 200);
        return std::nullopt;
    }
    std::set<int> model;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("v ", 0) != 0) continue;
        std::istringstream values(line.substr(2));
        int v = 0;
        while (values >> v) {
            if (v > 0) model.insert(v);
        }
    }
    return model;
}

// A solution's links: models whose links close a loop (which the degrees allow) are cut and
// solved again.
std::optional<Links> Solve(const std::filesystem::path& picosat, Encoding& e, std::string* failure) {
    for (;;) {
        const std::optional<std::set<int>> model = RunPicosat(picosat, e.clauses, failure);
        if (!model) return std::nullopt;
        std::vector<int> parent(static_cast<std::size_t>(e.cells));
        std::iota(parent.begin(), parent.end(), 0);
        const auto root = [&](int c) {
            while (parent[static_cast<std::size_t>(c)] != c) c = parent[static_cast<std::size_t>(c)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(c)])];
            return c;
        };
        Links links;
        for (const auto& [cells, var] : e.links) {
            if (!model->count(var)) continue;
            links.insert(cells);
            parent[static_cast<std::size_t>(root(cells.first))] = root(cells.second);
        }
        std::set<int> withDot;
        for (int d : e.dots) withDot.insert(root(d));
        std::map<int, std::vector<int>> loops;
        for (const auto& [cells, var] : e.links) {
            if (model->count(var) && !withDot.count(root(cells.first))) loops[root(cells.first)].push_back(-var);
        }
        if (loops.empty()) return links;
        for (auto& [r, clause] : loops) e.clauses.Add(std::move(clause));
    }
}

Links ShippedLinks(const RoboticData& data) {
    Links links;
    const int n = data.rowcols;
    for (const auto& pair : data.roboticConfigDatas) {
        const std::vector<CellPoint> path = pair.TipPath();
        for (std::size_t k = 1; k < path.size(); ++k) {
            const int a = path[k - 1].x * n + path[k - 1].y, b = path[k].x * n + path[k].y;
            links.insert({std::min(a, b), std::max(a, b)});
        }
    }
    return links;
}

// The number of solutions picosat finds, up to two; the first one's links.
int Solutions(const std::filesystem::path& picosat, const RoboticData& data, Links* first, std::string* failure) {
    Encoding e = Encode(data);
    const std::optional<Links> one = Solve(picosat, e, failure);
    if (!one) return 0;
    *first = *one;
    std::vector<int> block;
    for (const auto& [cells, var] : e.links) {
        if (one->count(cells)) block.push_back(-var);
    }
    e.clauses.Add(block);
    return Solve(picosat, e, failure) ? 2 : 1;
}

TEST(ColorConnectPicosatTest, EveryShippedLevelHasExactlyOneSolutionTheShippedOne) {
    const auto picosat = tovex_test::FindReferee("picosat");
    ASSERT_TRUE(picosat) << tovex_test::MissingReferee("picosat");
    const std::vector<int> counts = ListedCounts("ColorConnect");
    ASSERT_EQ(counts.size(), 3u);
    const auto start = std::chrono::steady_clock::now();
    int checked = 0;
    const hub::GameDifficulty difficulties[] = {hub::GameDifficulty::Easy, hub::GameDifficulty::Medium, hub::GameDifficulty::Hard};
    for (std::size_t d = 0; d < 3; ++d) {
        for (int level = 1; level <= counts[d]; ++level) {
            const std::string name = games::colorconnect::ColorConnectHelper::GetColorConnectConfigFile(difficulties[d], level);
            SCOPED_TRACE(name);
            const auto data = games::colorconnect::ParseRoboticData(ReadFile(SourceTree() / "res/colorconnect" / (name + ".json")));
            ASSERT_TRUE(data) << data.Error();
            Links first;
            std::string failure;
            EXPECT_EQ(Solutions(*picosat, data.Value(), &first, &failure), 1) << failure;
            EXPECT_EQ(first, ShippedLinks(data.Value()));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 450);
    std::cout << "picosat checked " << checked << " levels in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";

    // The check itself tells a level of two solutions: one pair corner to corner of a 3 × 3 board.
    RoboticData snake{3, {{"0_0", "2_2", {"0_0", "0_1", "0_2", "1_2", "1_1", "1_0", "2_0", "2_1", "2_2"}}}};
    Links first;
    std::string failure;
    EXPECT_EQ(Solutions(*picosat, snake, &first, &failure), 2) << failure;
}

}  // namespace
