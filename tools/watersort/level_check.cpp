/*
 * Judges water-sort levels from their tube text and searches for solutions. CheckWaterSortLevels
 * parses the table, files the levels by id and passes them on to CheckWaterSortLevel, which counts
 * characters in the text before it builds tubes, then replays a known solution and falls back on
 * SolveWaterSort. The solver keeps its own stack of positions, with MovesOf giving the order of
 * pours and KeyOf deciding whether two positions are the same. Dealing stands apart and draws from
 * the LevelRandom passed in, so the order of the calls decides which levels come out.
 */
#include "tools/watersort/level_check.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "framework/runtime/json_value.h"

namespace tools {
namespace {

using games::watersort::GetWaterColorWithId;
using games::watersort::kMaxColorId;
using games::watersort::kSlots;
using games::watersort::SameColor;
using games::watersort::Tube;

// Finds the id by comparing the colour with those of ids 1 to kMaxColorId. Id 1 gives 'b' and id 3
// gives 'd'; 'a' is left for a colour that matches no id.
char IdChar(const engine::Color& c) {
    for (int id = 1; id <= kMaxColorId; ++id) {
        if (SameColor(c, GetWaterColorWithId(id))) return static_cast<char>('a' + id);
    }
    return 'a';
}

// Two positions that differ only in the order of their tubes get the same key.
std::string KeyOf(const std::vector<Tube>& tubes) {
    std::vector<std::string> codes;
    codes.reserve(tubes.size());
    for (const Tube& t : tubes) {
        std::string code(kSlots, 'a');
        for (int s = 0; s < kSlots; ++s) code[static_cast<std::size_t>(s)] = IdChar(t.Color(s));
        codes.push_back(std::move(code));
    }
    // Sorting removes the tube order: "bbcc" and "aaaa" give "aaaabbcc" whichever tube comes
    // first. The codes all have kSlots letters, so joining them without a separator stays
    // unambiguous.
    std::sort(codes.begin(), codes.end());
    std::string key;
    for (const std::string& c : codes) key += c;
    return key;
}

struct Move {
    int from, to;
    int rank;  // lower first
};

// The pours of a position in the order the search tries them.
std::vector<Move> MovesOf(const std::vector<Tube>& tubes) {
    std::vector<Move> moves;
    const int n = static_cast<int>(tubes.size());
    for (int a = 0; a < n; ++a) {
        const games::watersort::WaterRun run = tubes[static_cast<std::size_t>(a)].TopRun();
        if (run.count == 0) continue;
        // True when the top run is all the tube holds: with one empty slot and a run of three, 4 -
        // 1 == 3.
        const bool single = kSlots - tubes[static_cast<std::size_t>(a)].EmptySlots() == run.count;
        bool triedEmpty = false;
        for (int b = 0; b < n; ++b) {
            if (a == b) continue;
            const Tube& target = tubes[static_cast<std::size_t>(b)];
            const std::optional<int> amount = games::watersort::PourAmount(run, target);
            if (!amount) continue;
            const bool empty = target.IsNull();
            if (empty && (single || triedEmpty)) continue;  // the same position again, or an equal one
            triedEmpty = triedEmpty || empty;
            // Judged by counts alone: the target ends up full and the whole run leaves its tube.
            const bool completes = !empty && target.Units() + *amount == kSlots && *amount == run.count;
            const int rank = completes ? 0 : !empty ? (*amount == run.count ? 1 : 2) : 3;
            // An amount is at most four, so it orders pours within a class and cannot cross into
            // another. Completing with 2 units gives -2, joining with a whole run of 1 gives 7, a
            // partial join of 3 gives 13, and 2 units onto an empty tube give 22.
            moves.push_back({a, b, rank * 8 - *amount});
        }
    }
    // Stable, so pours of equal rank stay in tube order and the search takes the same path on each
    // run.
    std::stable_sort(moves.begin(), moves.end(), [](const Move& x, const Move& y) { return x.rank < y.rank; });
    return moves;
}

// Gives 0 to 12, with 'b' and 'B' both 11, and -1 for other characters. The callers test for above
// 0, which passes over empty slots and unknown characters alike.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'c') return c - 'a' + 10;
    if (c >= 'A' && c <= 'C') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Depth-first search without recursion, so a long solution cannot exhaust the call stack. While
// the loop runs, path holds one pour fewer than stack holds frames, because the start frame was
// reached by no pour.
WaterSortSolveResult SolveWaterSort(const std::vector<Tube>& start, std::size_t limit) {
    WaterSortSolveResult result;
    struct Frame {
        std::vector<Tube> tubes;
        std::vector<Move> moves;
        std::size_t next = 0;
    };
    std::unordered_set<std::string> seen;
    std::vector<Frame> stack;
    std::vector<Pour> path;
    seen.insert(KeyOf(start));
    if (games::watersort::IsSolved(start)) {
        result.solution = std::vector<Pour>{};
        result.positions = 1;
        return result;
    }
    stack.push_back({start, MovesOf(start), 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.moves.size()) {
            stack.pop_back();
            // The start frame is the last to go and has no pour to take back, hence the test for
            // an empty path.
            if (!path.empty()) path.pop_back();
            continue;
        }
        // The index moves on before the search goes deeper, so the frame resumes with its next
        // pour when it is on top again. The move is copied because the push_back below may
        // reallocate the stack and leave top dangling.
        const Move m = top.moves[top.next++];
        std::vector<Tube> next = top.tubes;
        if (!games::watersort::PourNow(next, m.from, m.to)) continue;
        // Positions stay in seen after the search backs out of them, so none is expanded twice.
        // That makes the search finite, and an emptied stack means that no solution was found
        // among all the positions reached.
        if (!seen.insert(KeyOf(next)).second) continue;
        // The start counts too. The position that exceeds the limit ends the search before it is
        // tested for being solved, and positions is then limit + 1.
        if (seen.size() > limit) {
            result.gaveUp = true;
            break;
        }
        path.push_back({m.from, m.to});
        if (games::watersort::IsSolved(next)) {
            result.solution = path;
            break;
        }
        std::vector<Move> moves = MovesOf(next);
        stack.push_back({std::move(next), std::move(moves), 0});
    }
    result.positions = seen.size();
    return result;
}

int ColorCount(std::string_view d) {
    std::set<int> colors;
    for (char c : d) {
        const int v = DigitValue(c);
        if (v > 0) colors.insert(v);
    }
    return static_cast<int>(colors.size());
}

// Lines that do not begin with a number are skipped, and a later line for the same id replaces the
// earlier one. A malformed pour ends its line but keeps the pours before it: "12 0-3 1-x" stores
// just 0-3 for level 12.
WaterSortSolutions ParseWaterSortSolutions(std::string_view text) {
    WaterSortSolutions out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string line(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int id = 0;
        if (!(words >> id)) continue;
        std::vector<Pour> pours;
        std::string move;
        while (words >> move) {
            const std::size_t dash = move.find('-');
            if (dash == std::string::npos) break;
            try {
                pours.emplace_back(std::stoi(move.substr(0, dash)), std::stoi(move.substr(dash + 1)));
            } catch (const std::exception&) {
                break;
            }
        }
        out[id] = std::move(pours);
    }
    return out;
}

// Writes *moves only when a solution is found, so the caller must set it beforehand. The solution
// may be null, and so may moves.
std::vector<std::string> CheckWaterSortLevel(int id, std::string_view d, const DifficultyRange& range, const std::vector<Pour>* solution,
                                             int* moves) {
    std::vector<std::string> faults;
    const std::string where = "level " + std::to_string(id) + ": ";
    if (std::string why = games::watersort::TubesError(d); !why.empty()) {
        faults.push_back(where + why);
        // Returns at once because the loops below step through the text in whole tubes and read
        // kSlots characters from each start.
        return faults;
    }
    std::map<int, int> units;
    int empties = 0;
    for (std::size_t t = 0; t < d.size(); t += kSlots) {
        bool empty = true;
        for (std::size_t s = t; s < t + kSlots; ++s) {
            const int v = DigitValue(d[s]);
            if (v > 0) ++units[v], empty = false;
        }
        empties += empty ? 1 : 0;
    }
    for (const auto& [color, n] : units) {
        if (n != kSlots) faults.push_back(where + "colour " + std::to_string(color) + " has " + std::to_string(n) + " units, not 4");
    }
    const int colors = static_cast<int>(units.size());
    if (colors < range.minColors || colors > range.maxColors) {
        faults.push_back(where + std::to_string(colors) + " colours, outside " + std::to_string(range.minColors) + " to " +
                         std::to_string(range.maxColors));
    }
    if (range.emptyTubes >= 0 && empties != range.emptyTubes) {
        faults.push_back(where + std::to_string(empties) + " empty tubes, not " + std::to_string(range.emptyTubes));
    }
    const std::vector<Tube> tubes = games::watersort::TubesOf(games::watersort::LevelInfoToLevelsItem({id, std::string(d)}));
    if (games::watersort::IsSolved(tubes)) {
        faults.push_back(where + "solved at the start");
    } else if (std::any_of(tubes.begin(), tubes.end(), [](const Tube& t) { return t.IsComplete(); })) {
        faults.push_back(where + "a tube is complete at the start");
    }
    // Replaying and searching are kept for levels whose content has passed, since a search can
    // visit millions of positions.
    if (!faults.empty()) return faults;
    if (solution) {
        // The replay pours on a copy, so the solver below still gets the starting position if the
        // solution fails.
        std::vector<Tube> replay = tubes;
        bool refused = false;
        // Once a pour is refused, the short circuit leaves the remaining ones untried.
        for (const Pour& p : *solution) refused = refused || !games::watersort::PourNow(replay, p.first, p.second);
        if (!refused && games::watersort::IsSolved(replay)) {
            if (moves) *moves = static_cast<int>(solution->size());
            return faults;
        }
    }
    const WaterSortSolveResult solved = SolveWaterSort(tubes);
    if (!solved.solution) {
        faults.push_back(where + (solved.gaveUp ? "no solution found within the search limit" : "no solution"));
    } else if (moves) {
        *moves = static_cast<int>(solved.solution->size());
    }
    return faults;
}

WaterSortCheck CheckWaterSortLevels(std::string_view text, int count, const WaterSortSolutions& solutions) {
    WaterSortCheck check;
    fw::JsonValue json;
    try {
        json = fw::JsonValue::parse(text);
    } catch (const std::exception& e) {
        check.faults.push_back(std::string("the table is no JSON: ") + e.what());
        return check;
    }
    if (!json.is_array()) {
        check.faults.push_back("the table is no JSON array");
        return check;
    }
    std::map<int, std::string> levels;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const fw::JsonValue& e = json[i];
        // The type and key tests come before the reads of the same keys, and the size test rules
        // out extra keys.
        if (!e.is_object() || e.size() != 2 || !e.contains("l") || !e.contains("d") || !e["l"].is_number_integer() || !e["d"].is_string()) {
            check.faults.push_back("entry " + std::to_string(i) + " is no {\"l\": id, \"d\": tubes}");
            continue;
        }
        const int id = e["l"].get<int>();
        // emplace keeps the first entry of a repeated id, so that is the one checked below.
        if (!levels.emplace(id, e["d"].get<std::string>()).second) check.faults.push_back("level " + std::to_string(id) + " occurs twice");
    }
    for (const DifficultyRange& range : kWaterSortRanges) {
        DifficultyFigures figures{range.difficulty};
        long total = 0;
        // Holds the highest colour count so far in this difficulty, not the count of the level
        // just before. With counts 3, 5, 4, 4 both fours are reported, as they are compared with
        // 5.
        int lastColors = 0;
        for (int level = 1; level <= count; ++level) {
            const int id = games::watersort::LevelId(range.difficulty, level);
            const auto it = levels.find(id);
            if (it == levels.end()) {
                check.faults.push_back("level " + std::to_string(id) + " is missing");
                continue;
            }
            int moves = 0;
            const auto known = solutions.find(id);
            std::vector<std::string> faults =
                CheckWaterSortLevel(id, it->second, range, known == solutions.end() ? nullptr : &known->second, &moves);
            const int colors = ColorCount(it->second);
            if (colors < lastColors) faults.push_back("level " + std::to_string(id) + ": fewer colours than the level before");
            lastColors = std::max(lastColors, colors);
            check.faults.insert(check.faults.end(), faults.begin(), faults.end());
            // Levels with faults stay out of the figures, as their move count may still be 0.
            if (!faults.empty()) continue;
            ++figures.levels;
            // The first counted level sets the minimum outright; compared with the initial 0 it
            // would stay 0.
            figures.minColors = figures.levels == 1 ? colors : std::min(figures.minColors, colors);
            figures.maxColors = std::max(figures.maxColors, colors);
            figures.minMoves = figures.levels == 1 ? moves : std::min(figures.minMoves, moves);
            figures.maxMoves = std::max(figures.maxMoves, moves);
            total += moves;
        }
        if (figures.levels > 0) figures.meanMoves = static_cast<double>(total) / figures.levels;
        check.figures.push_back(figures);
    }
    return check;
}

// The state advances by a fixed step and the mixing works on a copy, so a draw depends on the seed
// and its place in the sequence. Unsigned arithmetic wraps by definition, which keeps the numbers
// equal across platforms.
std::uint32_t LevelRandom::Next() {
    // splitmix64
    std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

// Needs 2 to 12 colours: a single colour would give a complete tube at each attempt and the loop
// would not end, and kDigits stops at 'c' for 12.
std::string DealWaterSortLevel(int colors, LevelRandom& random) {
    static constexpr char kDigits[] = "0123456789abc";
    for (;;) {
        std::vector<int> units;
        for (int c = 1; c <= colors; ++c) units.insert(units.end(), kSlots, c);
        // A Fisher-Yates shuffle written out, since std::shuffle may use its generator differently
        // from one standard library to another.
        for (int i = static_cast<int>(units.size()) - 1; i > 0; --i) std::swap(units[static_cast<std::size_t>(i)], units[static_cast<std::size_t>(random.Below(i + 1))]);
        bool complete = false;
        for (int t = 0; t < colors; ++t) {
            const int* u = &units[static_cast<std::size_t>(t * kSlots)];
            complete = complete || (u[0] == u[1] && u[1] == u[2] && u[2] == u[3]);
        }
        // The whole deal is thrown away and drawn again; random carries on from its current state,
        // so the next attempt differs.
        if (complete) continue;
        std::string d;
        for (int u : units) d += kDigits[u];
        // Two empty tubes of four slots; with 3 colours the text has 12 + 8 = 20 characters.
        d += "00000000";
        return d;
    }
}

}  // namespace tools
