/*
 * Turns level text into RoboticData and back, and builds the config name of a level. Cells stay
 * texts such as 3_4 in the data and are parsed into points when asked for. ParseRoboticData
 * refuses a level whose size or cells do not fit a board and names the pair at fault. Whether the
 * paths solve the level is a separate test, SolutionError, which answers an empty text when they
 * do.
 */
#include "games/levels/colorconnect/robotic_data.h"

#include <charconv>
#include <exception>
#include <set>

#include "framework/runtime/json_value.h"

namespace games::colorconnect {
namespace {

std::optional<int> ParseInt(std::string_view text) {
    // Ten characters are enough for the largest int, and ten digits beyond it fail in from_chars.
    // A minus sign is accepted, so -1 parses here and is refused by the board test.
    if (text.empty() || text.size() > 10) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Text left over after the digits is refused too, so 3a is no number.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool OnBoard(CellPoint p, int n) { return p.x >= 0 && p.y >= 0 && p.x < n && p.y < n; }

// The cell of a text, or why it cannot be one.
std::string CellError(std::string_view what, std::string_view text, int n) {
    const std::optional<CellPoint> p = ParseCellPoint(text);
    if (!p) return std::string(what) + " \"" + std::string(text) + "\" is no \"row_column\"";
    if (!OnBoard(*p, n)) return std::string(what) + " \"" + std::string(text) + "\" lies off the board";
    return {};
}

bool Adjacent(CellPoint a, CellPoint b) {
    const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    // A step up, down or sideways gives 1, a diagonal 2 and the same cell 0.
    return dx + dy == 1;
}

}  // namespace

std::optional<CellPoint> ParseCellPoint(std::string_view text) {
    // Splits at the first underscore: 1_2_3 leaves 2_3 for the column, which ParseInt refuses.
    const std::size_t cut = text.find('_');
    if (cut == std::string_view::npos) return std::nullopt;
    const std::optional<int> x = ParseInt(text.substr(0, cut));
    const std::optional<int> y = ParseInt(text.substr(cut + 1));
    if (!x || !y) return std::nullopt;
    return CellPoint{*x, *y};
}

std::string CellPointText(CellPoint p) { return std::to_string(p.x) + "_" + std::to_string(p.y); }

CellPoint RoboticConfigData::Head() const { return ParseCellPoint(Headx_Y).value_or(kNoPoint); }
CellPoint RoboticConfigData::Tail() const { return ParseCellPoint(Tailx_Y).value_or(kNoPoint); }
std::vector<CellPoint> RoboticConfigData::TipPath() const {
    std::vector<CellPoint> path;
    path.reserve(Pathx_Ys.size());
    // An unreadable cell keeps its place as kNoPoint, so the path keeps its length and
    // SolutionError can still find the bad step.
    for (const std::string& text : Pathx_Ys) path.push_back(ParseCellPoint(text).value_or(kNoPoint));
    return path;
}

engine::Result<RoboticData> ParseRoboticData(std::string_view text) {
    RoboticData data;
    // A std::exception from reading the JSON becomes a failed Result, so callers have one kind of
    // failure to handle.
    try {
        const fw::JsonValue json = fw::JsonValue::parse(text);
        if (!json.is_object()) return engine::Fail("the text is no JSON object of a level");
        fw::ReadJson(json, data);
    } catch (const std::exception& e) {
        return engine::Fail(std::string("the text is no level: ") + e.what());
    }
    const int n = data.rowcols;
    // Comes before the cells because n is the bound they are tested against. With rowcols 5 the
    // cells run from 0_0 to 4_4, and 5_0 lies off the board.
    if (n < 2 || n > kMaxRowCols) {
        return engine::Fail("rowcols " + std::to_string(n) + " is outside 2 to " + std::to_string(kMaxRowCols));
    }
    if (data.roboticConfigDatas.empty()) return engine::Fail("the level has no pair of dots");
    for (std::size_t i = 0; i < data.roboticConfigDatas.size(); ++i) {
        const RoboticConfigData& pair = data.roboticConfigDatas[i];
        const std::string where = "pair " + std::to_string(i) + ": ";
        if (std::string e = CellError("Headx_Y", pair.Headx_Y, n); !e.empty()) return engine::Fail(where + e);
        if (std::string e = CellError("Tailx_Y", pair.Tailx_Y, n); !e.empty()) return engine::Fail(where + e);
        if (pair.Pathx_Ys.empty()) return engine::Fail(where + "Pathx_Ys is empty");
        // Only the form and place of each cell are tested here; a path that jumps, crosses another
        // or leaves gaps still parses.
        for (const std::string& cell : pair.Pathx_Ys) {
            if (std::string e = CellError("a cell of Pathx_Ys", cell, n); !e.empty()) return engine::Fail(where + e);
        }
    }
    return data;
}

std::string WriteRoboticData(const RoboticData& data) {
    fw::JsonValue json;
    fw::WriteJson(data, json);
    return json.dump() + "\n";
}

std::string SolutionError(const RoboticData& data) {
    const int n = data.rowcols;
    // Both sets span all pairs, so they catch a cell shared by two colours as well as one used
    // twice by the same path. A path over another pair's dot is caught too, since that dot is part
    // of its own pair's path.
    std::set<std::pair<int, int>> dots;
    std::set<std::pair<int, int>> covered;
    for (std::size_t i = 0; i < data.roboticConfigDatas.size(); ++i) {
        const RoboticConfigData& pair = data.roboticConfigDatas[i];
        const std::string where = "pair " + std::to_string(i) + ": ";
        const CellPoint head = pair.Head(), tail = pair.Tail();
        if (!OnBoard(head, n) || !OnBoard(tail, n)) return where + "an end dot lies off the board";
        // The head goes in before the tail, so a pair with both on one cell fails at the second
        // insert.
        if (!dots.insert({head.x, head.y}).second || !dots.insert({tail.x, tail.y}).second) {
            return where + "an end dot shares its cell with another";
        }
        const std::vector<CellPoint> path = pair.TipPath();
        if (path.size() < 2 || path.front() != head || path.back() != tail) return where + "the path does not run from head to tail";
        for (std::size_t k = 0; k < path.size(); ++k) {
            // Tested before the insert below, so that covered holds cells of the board only.
            if (!OnBoard(path[k], n)) return where + "the path leaves the board";
            if (k > 0 && !Adjacent(path[k - 1], path[k])) return where + "the path jumps at " + CellPointText(path[k]);
            if (!covered.insert({path[k].x, path[k].y}).second) return where + "the path crosses a cell twice at " + CellPointText(path[k]);
        }
    }
    // The cells in covered are distinct and on the board, so their number alone shows full cover.
    // On a 5 × 5 board, 23 covered cells report 2 empty.
    if (static_cast<int>(covered.size()) != n * n) return "the paths leave " + std::to_string(n * n - static_cast<int>(covered.size())) + " cells empty";
    return {};
}

std::string ColorConnectHelper::GetColorConnectConfigFile(hub::GameDifficulty difficulty, int level) {
    std::string part;
    switch (difficulty) {
        case hub::GameDifficulty::Easy: part = "Easy_"; break;
        case hub::GameDifficulty::Medium: part = "Medium_"; break;
        case hub::GameDifficulty::Hard: part = "Hard_"; break;
        // Another difficulty leaves the middle part out: level 3 is ColorConnect_Easy_3 for Easy
        // but ColorConnect_3 here. The level number goes in unchecked.
        default: break;
    }
    return "ColorConnect_" + part + std::to_string(level);
}

}  // namespace games::colorconnect
