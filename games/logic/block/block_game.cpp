/*
 * Runs the puzzle's turns on a plain value: a drop is tested, placed, scored and cleared in one
 * call, and the result carries what the board needs to play it back. Fits, Preview and Drop share
 * the same target cells, so what is previewed is what a drop clears. A new game has three empty
 * holders, which count as unusable, so Refill has to run before NoSpace is asked. ToCache and
 * FromCache carry the score, map and holders across sessions; the streak and the hint counters
 * start afresh.
 */
#include "games/logic/block/block_game.h"

#include <algorithm>

namespace games::block {
namespace {

std::optional<std::vector<BlockPoint>> ToPoints(const Shape& shape) {
    if (shape.empty()) return std::nullopt;
    std::vector<BlockPoint> points;
    for (Offset o : shape) points.push_back({o.x, o.y});
    return points;
}

// The shape of a saved holder (empty for none), or nothing when it is not in the catalogue.
std::optional<Shape> FromPoints(const std::optional<std::vector<BlockPoint>>& points) {
    // Null and an empty list both mean an empty holder; that is a valid result, unlike the nullopt
    // below, which makes FromCache refuse the whole record.
    if (!points || points->empty()) return Shape{};
    Shape shape;
    for (const BlockPoint& p : *points) shape.push_back({p.x, p.y});
    if (BlockConfig::IndexOf(shape) < 0) return std::nullopt;
    return shape;
}

}  // namespace

BlockGame::BlockGame(hub::GameDifficulty difficulty)
    : m_Difficulty(difficulty), m_Map(difficulty == hub::GameDifficulty::Hard) {}

std::vector<Cell> BlockGame::Targets(int holder, Cell target) const {
    std::vector<Cell> cells;
    // Offsets count y upwards and rows count downwards: on target (4, 4) the offset {1, -1} covers
    // row 5, column 5.
    for (Offset o : Holder(holder)) cells.push_back(BlockMap::Cover(target, {0, 0}, o));
    return cells;
}

bool BlockGame::Fits(int holder, Cell target) const {
    // The empty test has to come first: CheckCanPutMap accepts a shape without cells on a real
    // target, as no cell fails.
    return !HolderEmpty(holder) && m_Map.CheckCanPutMap(Holder(holder), {0, 0}, target);
}

std::optional<ClearSet> BlockGame::Preview(int holder, Cell target) const {
    if (!Fits(holder, target)) return std::nullopt;
    return m_Map.CheckAndBlockFullState(Targets(holder, target));
}

std::optional<DropResult> BlockGame::Drop(int holder, Cell target) {
    // Clears are worked out before anything changes, with the piece passed beside the map, so a
    // refused drop leaves the game untouched.
    std::optional<ClearSet> clears = Preview(holder, target);
    if (!clears) return std::nullopt;
    DropResult result;
    result.placed = Targets(holder, target);
    result.clears = std::move(*clears);
    // Only an accepted drop restarts the count of refusals; showing the hint does not.
    m_CancelTimes = 0;
    for (Cell cell : result.placed) m_Map.Set(cell, true);
    m_Holders.at(static_cast<std::size_t>(holder)).clear();
    m_Score += static_cast<int>(result.placed.size());
    result.placedScore = m_Score;
    if (result.Cleared()) {
        const int before = m_Streak++;
        const int entries = static_cast<int>(result.clears.removes.size());
        // A single row has 9 entries, so 10 takes more than one line. With a streak already
        // running, even a large clear gets the streak banner.
        result.combo = entries >= kComboEntries && before == 0;
        result.banner = result.combo ? Banner::Combo : m_Streak == 1 ? Banner::None : Banner::Streak;
        // A first clear of one row gives 9 × 1 × 1 × 3 = 27; a row and a column at streak 2 give
        // 17 × 2 × 2 × 3 = 204. A box alone has no row or column codes, so it raises the streak
        // for a bonus of 0.
        result.bonus = Bonus(result.clears.baseAddScore, entries, m_Streak);
        m_Score += result.bonus;
        result.wave = m_Map.PlanWave(result.placed, result.clears.removes);
        // Clears from the full list rather than from the wave's hits; a cell listed twice is just
        // cleared again.
        for (Cell cell : result.clears.removes) m_Map.Set(cell, false);
    } else {
        m_Streak = 0;
    }
    result.streak = m_Streak;
    return result;
}

Shape BlockGame::Draw(RandomDraw& random, bool fit) const {
    const std::vector<Shape>& shapes = BlockConfig::GetBlockGroups();
    if (!fit) return shapes[static_cast<std::size_t>(random.Range(0, BlockConfig::kShapeCount))];
    // Each draw is tested against the map alone, not against the other holders, so placing one
    // piece may still block another. The single cell at the end is given without a test.
    for (int draw = 0; draw <= kRedraws; ++draw) {
        const Shape& shape = shapes[static_cast<std::size_t>(random.Range(0, BlockConfig::kSmallShapeCount))];
        if (m_Map.CheckCanPutMap(shape)) return shape;
    }
    return shapes[0];
}

std::vector<int> BlockGame::Refill(RandomDraw& random, bool fit) {
    std::vector<int> filled;
    // Taken before the loop, so filling the first holder does not stop the other two from being
    // filled.
    const bool allEmpty = std::all_of(m_Holders.begin(), m_Holders.end(), [](const Shape& s) { return s.empty(); });
    const bool topUp = m_Difficulty == hub::GameDifficulty::Easy;
    if (!topUp && !allEmpty) return filled;
    for (int i = 0; i < kHolders; ++i) {
        if (!HolderEmpty(i)) continue;
        m_Holders[static_cast<std::size_t>(i)] = Draw(random, fit);
        filled.push_back(i);
    }
    return filled;
}

void BlockGame::ClearHolders() {
    for (Shape& shape : m_Holders) shape.clear();
}

void BlockGame::SetHolder(int holder, Shape shape) { m_Holders.at(static_cast<std::size_t>(holder)) = std::move(shape); }

int BlockGame::UnusableCount() const {
    int count = 0;
    for (int i = 0; i < kHolders; ++i) count += HolderUsable(i) ? 0 : 1;
    return count;
}

bool BlockGame::CountRefusal(std::int64_t nowMs) {
    ++m_CancelTimes;
    // The count keeps growing after a hint: with refusals at 40, 41 and 42 s the third is due, one
    // at 50 s is not, and one at 72 s is due again.
    if (nowMs - m_LastHintMs < kHintGapMs || m_CancelTimes < kHintRefusals) return false;
    m_LastHintMs = nowMs;
    return true;
}

BlockCache BlockGame::ToCache() const {
    BlockCache cache;
    cache.score = m_Score;
    for (int row = 0; row < kSize; ++row) {
        auto& line = cache.map.emplace_back();
        for (int column = 0; column < kSize; ++column) line.push_back(m_Map.Filled({row, column}) ? 1 : 0);
    }
    cache.left = ToPoints(m_Holders[0]);
    cache.center = ToPoints(m_Holders[1]);
    cache.right = ToPoints(m_Holders[2]);
    return cache;
}

std::optional<BlockGame> BlockGame::FromCache(hub::GameDifficulty difficulty, const BlockCache& cache, std::string* fault) {
    const auto fail = [fault](const char* why) -> std::optional<BlockGame> {
        if (fault) *fault = why;
        return std::nullopt;
    };
    if (cache.score < 0) return fail("the score is negative");
    if (cache.map.size() != kSize) return fail("the map is not 9 rows");
    BlockGame game(difficulty);
    for (int row = 0; row < kSize; ++row) {
        const std::vector<int>& line = cache.map[static_cast<std::size_t>(row)];
        if (line.size() != kSize) return fail("a map row is not 9 cells");
        for (int column = 0; column < kSize; ++column) {
            const int value = line[static_cast<std::size_t>(column)];
            if (value != 0 && value != 1) return fail("a map cell is neither 0 nor 1");
            // Set ignores a disabled cell without a word, so a record that fills one has to be
            // caught here.
            if (value == 1 && game.m_Map.Disabled({row, column})) return fail("a cell fills the disabled centre");
            game.m_Map.Set({row, column}, value == 1);
        }
    }
    const std::optional<Shape> left = FromPoints(cache.left), center = FromPoints(cache.center), right = FromPoints(cache.right);
    if (!left || !center || !right) return fail("a holder's shape is not one of the pieces");
    game.m_Holders = {*left, *center, *right};
    game.m_Score = cache.score;
    return game;
}

}  // namespace games::block
