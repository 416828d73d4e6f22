/*
 * Holds the pouring rules on plain colour slots, with slot 0 at the top and the empty slots above
 * the filled ones. A pour takes the source's top run, limits it by the target's free space, then
 * writes the target and clears the source. Colours and the unit count are separate state: WriteTop
 * and ClearSlots change colours only, so their caller must adjust the units too. The rest judges
 * whether a position is solved or stuck and decides which slots stay hidden in the question and
 * daily modes.
 */
#include "games/levels/watersort/water_sort_tube.h"

#include <algorithm>

namespace games::watersort {

// As empties lie on top, the result is also the index of the first filled slot: (empty, empty, 2,
// 5) gives 2.
int Tube::EmptySlots() const {
    int e = 0;
    for (const engine::Color& c : m_Colors) e += IsEmptyColor(c) ? 1 : 0;
    return e;
}

// True for an empty tube, judged by its bottom slot alone, and for one full of a single colour.
// (empty, 5, 5, 5) fails, since its top slot differs from the bottom.
bool Tube::CheckBottle() const {
    const engine::Color& bottom = m_Colors[kSlots - 1];
    if (IsEmptyColor(bottom)) return true;
    return std::all_of(m_Colors.begin(), m_Colors.end(), [&](const engine::Color& c) { return SameColor(c, bottom); });
}

// An empty or finished tube yields count 0, so nothing can be poured from it. (empty, 2, 2, 5)
// gives two units of 2, or one in daily mode.
WaterRun Tube::TopRun(bool daily) const {
    WaterRun run;
    if (CheckBottle()) return run;
    for (const engine::Color& c : m_Colors) {
        if (run.count == 0) {
            if (IsEmptyColor(c)) continue;
            run = {c, 1};
        } else if (SameColor(c, run.color)) {
            ++run.count;
        } else {
            break;
        }
    }
    if (daily && run.count > 1) run.count = 1;
    return run;
}

// The colour is that of the topmost water, which a pour has to match. An empty tube reports
// kEmptyColor with all kSlots free; a full one reports count 0.
WaterRun Tube::FreeSpace() const {
    const int filled = kSlots - EmptySlots();
    if (filled == kSlots) return {};
    WaterRun space{kEmptyColor, kSlots - filled};
    for (const engine::Color& c : m_Colors) {
        if (!IsEmptyColor(c)) {
            space.color = c;
            break;
        }
    }
    return space;
}

bool Tube::IsComplete() const {
    if (m_Units != kSlots) return false;
    const engine::Color& bottom = m_Colors[kSlots - 1];
    return std::all_of(m_Colors.begin(), m_Colors.end(), [&](const engine::Color& c) { return SameColor(c, bottom); });
}

// Fills upwards from the lowest empty slot: one unit into (empty, empty, 5, 2) lands in slot 1.
// Units beyond the top are dropped.
void Tube::WriteTop(int n, const engine::Color& c) {
    const int top = EmptySlots() - 1;
    for (int s = top; s > top - n; --s) {
        if (s >= 0 && s < kSlots) m_Colors[static_cast<std::size_t>(s)] = c;
    }
}

void Tube::ClearSlots(int first, int n) {
    for (int s = first; s < first + n; ++s) {
        if (s >= 0 && s < kSlots) m_Colors[static_cast<std::size_t>(s)] = kEmptyColor;
    }
}

// Changes colours and units together: a positive number adds, a negative one removes from the top,
// and 0 does nothing. False means the tube ran out of slots or units exceeded kSlots, but the
// steps already made remain. Adding 2 with one slot free fills slot 0 and returns false.
bool Tube::SetColor(int number, const engine::Color& c) {
    const int e = EmptySlots();
    bool inStep = true;
    if (number <= 0) {
        for (int s = e; s < e - number; ++s) {
            if (s >= kSlots) {
                inStep = false;
                break;
            }
            m_Colors[static_cast<std::size_t>(s)] = kEmptyColor;
            --m_Units;
        }
        m_Units = std::max(m_Units, 0);
    } else {
        for (int s = e - 1; s > e - 1 - number; --s) {
            if (s < 0) {
                inStep = false;
                break;
            }
            m_Colors[static_cast<std::size_t>(s)] = c;
            ++m_Units;
        }
        if (m_Units > kSlots) inStep = false;
    }
    return inStep;
}

std::optional<int> PourAmount(const WaterRun& selected, const Tube& target) {
    if (selected.count <= 0) return std::nullopt;
    const WaterRun space = target.FreeSpace();
    if (space.count <= 0) return std::nullopt;
    // Only a wholly empty target takes any colour; otherwise the top colours must match.
    if (space.count != kSlots && !SameColor(space.color, selected.color)) return std::nullopt;
    // A run may be split: three units into two free slots move two.
    return std::min(selected.count, space.count);
}

std::optional<int> PourNow(std::vector<Tube>& tubes, int from, int to) {
    const int n = static_cast<int>(tubes.size());
    if (from == to || from < 0 || to < 0 || from >= n || to >= n) return std::nullopt;
    Tube& source = tubes[static_cast<std::size_t>(from)];
    Tube& target = tubes[static_cast<std::size_t>(to)];
    const WaterRun run = source.TopRun();
    const std::optional<int> amount = PourAmount(run, target);
    if (!amount) return std::nullopt;
    // Must be read before the source is cleared, since it marks the run's top slot. Pouring
    // (empty, 2, 2, 5) into (empty, empty, empty, 2) moves 2, clears slots 1 and 2, and leaves
    // (empty, 2, 2, 2) in the target.
    const int e = source.EmptySlots();
    target.WriteTop(*amount, run.color);
    target.AddUnits(*amount);
    source.AddUnits(-*amount);
    source.ClearSlots(e, *amount);
    return amount;
}

bool IsSolved(std::span<const Tube> tubes) {
    return std::all_of(tubes.begin(), tubes.end(), [](const Tube& t) { return t.IsSettled(); });
}

bool IsStuck(std::span<const Tube> tubes, const std::vector<bool>& idle) {
    std::vector<const Tube*> candidates;
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        if (tubes[i].IsNull()) return false;
        // A busy tube postpones the verdict. Tubes beyond the end of idle count as idle.
        if (i < idle.size() && !idle[i]) return false;
        if (!tubes[i].IsSettled()) candidates.push_back(&tubes[i]);
    }
    // With each tube settled the position is solved, not stuck.
    if (candidates.empty()) return false;
    for (const Tube* a : candidates) {
        const WaterRun run = a->TopRun();
        if (run.count <= 0) continue;
        for (const Tube* b : candidates) {
            if (a == b) continue;
            const WaterRun space = b->FreeSpace();
            // Among unsettled tubes, only a move that takes the whole run counts as a way on.
            if (SameColor(space.color, run.color) && space.count >= run.count) return false;
        }
    }
    return true;
}

// Daily takes precedence over question and hides all slots; question leaves just the top slot
// visible.
std::vector<bool> InitialHidden(bool emptyTube, bool question, bool daily) {
    std::vector<bool> hidden(kSlots, false);
    if (emptyTube) return hidden;
    if (daily) {
        std::fill(hidden.begin(), hidden.end(), true);
    } else if (question) {
        std::fill(hidden.begin() + 1, hidden.end(), true);
    }
    return hidden;
}

void ReduceEndHandle(const Tube& tube, WaterSortLevelState mode, std::vector<bool>& hidden) {
    // The size test protects the indexing below, as the flags can still be an unfilled vector.
    if (mode == WaterSortLevelState::Normal || hidden.size() < kSlots) return;
    if (tube.CheckBottle()) {
        std::fill(hidden.begin(), hidden.end(), false);
        return;
    }
    if (mode == WaterSortLevelState::Daily) {
        for (int s = 0; s < kSlots; ++s) hidden[static_cast<std::size_t>(s)] = !IsEmptyColor(tube.Color(s));
        return;
    }
    // Question: empties and the first filled slot show; hidden slots stay one run at the bottom;
    // the slot below the top one shows too.
    for (int s = 0; s < kSlots; ++s) {
        hidden[static_cast<std::size_t>(s)] = false;
        if (!IsEmptyColor(tube.Color(s))) break;
    }
    bool visibleBelow = false;
    for (int s = kSlots - 1; s >= 0; --s) {
        if (visibleBelow) hidden[static_cast<std::size_t>(s)] = false;
        if (!hidden[static_cast<std::size_t>(s)]) visibleBelow = true;
    }
    // A full tube starting as (shown, hidden, hidden, hidden) has only slot 0 revealed by the
    // loops; this opens slot 1 and leaves 2 and 3 hidden.
    hidden[1] = false;
}

}  // namespace games::watersort
