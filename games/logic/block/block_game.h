#pragma once
// BlockGame: the block puzzle as a value, free of the engine: the difficulty, the map, the three
// holders' shapes (left, centre, right; an empty shape is an empty holder), the score, the streak
// and the count of refused drops behind the drag hint.
//
// A drop puts a holder's piece with its first cell on a target cell: it fits or is refused; an
// accepted drop scores one point per cell, clears every full row, column and box at once (the
// board plays the clear as the wave of PlanWave), and adds the bonus: distinct row and column
// cells × ⌊entries / 9⌋ × the streak (already raised) × 3. A clearing drop raises the streak, one
// that clears nothing resets it; a first clear of 10 or more entries on no streak is a combo.
//
// Refills follow the difficulty: Easy tops up every empty holder, Medium and Hard fill all three
// only once all three are empty. The game is stuck when no holder holds a piece that fits.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/common/random_draw.h"
#include "games/logic/block/block_cache.h"
#include "games/logic/block/block_map.h"
#include "hub/game_difficulty.h"

namespace games::block {

inline constexpr int kHolders = 3;  // left, centre, right

enum class Banner {
    None,    // a streak of 1: "block_single", no banner
    Combo,   // "Combo", "block_multi"
    Streak,  // "{0}x Streak", "block_combo"
};

struct DropResult {
    std::vector<Cell> placed;  // in shape order
    ClearSet clears;
    int placedScore = 0;  // the score once the cells are counted, before the bonus
    int bonus = 0;
    int streak = 0;  // after the drop
    bool combo = false;
    Banner banner = Banner::None;  // meaningful when the drop cleared
    WavePlan wave;

    bool Cleared() const { return !clears.removes.empty(); }
};

class BlockGame {
public:
    static constexpr int kRedraws = 100;         // revive draws after the first, before the single cell
    static constexpr int kComboEntries = 10;
    static constexpr int kHintRefusals = 3;
    static constexpr std::int64_t kHintGapMs = 30000;

    explicit BlockGame(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy);

    hub::GameDifficulty Difficulty() const { return m_Difficulty; }
    const BlockMap& Map() const { return m_Map; }
    int Score() const { return m_Score; }
    int Streak() const { return m_Streak; }
    const Shape& Holder(int holder) const { return m_Holders.at(static_cast<std::size_t>(holder)); }
    bool HolderEmpty(int holder) const { return Holder(holder).empty(); }

    // The cells the holder's piece covers with its first cell on `target` (on the board or not).
    std::vector<Cell> Targets(int holder, Cell target) const;
    bool Fits(int holder, Cell target) const;
    // What a drop there would clear; nothing when the piece does not fit.
    std::optional<ClearSet> Preview(int holder, Cell target) const;
    // Places the piece, clears and scores; the holder becomes empty. Nothing (and no change) when
    // it does not fit.
    std::optional<DropResult> Drop(int holder, Cell target);
    void ResetStreak() { m_Streak = 0; }

    // The bonus of a clear with `streak` the streak raised by it.
    static int Bonus(int baseAddScore, int entries, int streak) { return baseAddScore * (entries / 9) * streak * 3; }

    // Fills holders by the difficulty's rule (left, centre, right) and answers the holders filled.
    // With `fit` (after a revive) each draw is one of the small shapes that fits somewhere: up to
    // 101 draws, then the single cell.
    std::vector<int> Refill(RandomDraw& random, bool fit);
    void ClearHolders();
    void SetHolder(int holder, Shape shape);
    bool HolderUsable(int holder) const { return m_Map.CheckCanPutHolder(Holder(holder)); }
    // Holders without a piece that fits (empty ones included); 3 ends the game.
    int UnusableCount() const;
    bool NoSpace() const { return UnusableCount() >= kHolders; }

    // A refused drop: true when the drag hint is due (three refusals since the last accepted drop,
    // and 30 s since the last hint at `nowMs`).
    bool CountRefusal(std::int64_t nowMs);

    BlockCache ToCache() const;
    // The game of a saved record, or nothing with `fault` saying why: a map that is not 9 × 9 of 0
    // and 1, a filled Hard centre cell, a shape outside the catalogue, a negative score. The
    // streak starts at 0.
    static std::optional<BlockGame> FromCache(hub::GameDifficulty difficulty, const BlockCache& cache, std::string* fault);

private:
    Shape Draw(RandomDraw& random, bool fit) const;

    hub::GameDifficulty m_Difficulty;
    BlockMap m_Map;
    std::array<Shape, kHolders> m_Holders;
    int m_Score = 0;
    int m_Streak = 0;
    int m_CancelTimes = 0;
    std::int64_t m_LastHintMs = 0;
};

}  // namespace games::block
