#pragma once
// One water-sort tube as a value: four slot colours (index 0 the top, 3 the bottom; empty slots
// hold the empty colour) and the number of filled units, with the questions and writes the game
// asks of it. The pour rule, the solved and the stuck tests over a row of tubes, and the hidden
// slots of the Question and Daily modes are here too, so the board, the level checker and the
// solver move water by the same rules. Free of the engine's scene.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "games/levels/watersort/water_sort_colors.h"

namespace games::watersort {

inline constexpr int kSlots = 4;

// What a tube is doing.
enum class PourWaterState { Normal = 0, PourWater = 1, CatchWater = 2 };
// A tube's mode: all colours visible, colours below the top hidden, or all hidden with one unit
// per pour.
enum class WaterSortLevelState { Normal = 0, Question = 1, Daily = 2 };

// A colour and a number of units: a tube's top run or its free space.
struct WaterRun {
    engine::Color color = kEmptyColor;
    int count = 0;
};

class Tube {
public:
    using Slots = std::array<engine::Color, kSlots>;

    // Four empty slots, no unit.
    Tube() { m_Colors.fill(kEmptyColor); }
    Tube(const Slots& colors, int units) : m_Colors(colors), m_Units(units) {}

    const Slots& Colors() const { return m_Colors; }
    const engine::Color& Color(int slot) const { return m_Colors[static_cast<std::size_t>(slot)]; }
    int Units() const { return m_Units; }

    // Slots holding the empty colour (above the water in a well-formed tube).
    int EmptySlots() const;
    // The bottom slot is empty (an empty tube) or all four slots hold the bottom colour.
    bool CheckBottle() const;
    // The run of equal colour from the first filled slot; nothing for an empty or complete tube.
    // Daily tubes give at most one unit.
    WaterRun TopRun(bool daily = false) const;
    // The free slots and the colour of the first filled slot (empty colour for an empty tube).
    WaterRun FreeSpace() const;
    bool IsNull() const { return m_Units == 0; }
    // Four units that all hold the bottom colour.
    bool IsComplete() const;
    // Empty, or complete: what a solved level asks of every tube.
    bool IsSettled() const { return m_Units == 0 || IsComplete(); }

    // The receiving side of a pour, written at once: the n slots above the water get `c`.
    void WriteTop(int n, const engine::Color& c);
    // The pouring side's end: slots first to first + n - 1 become empty.
    void ClearSlots(int first, int n);
    void AddUnits(int n) { m_Units += n; }

    // Undo write: number > 0 puts back that many units of `c` above the water, number <= 0 empties
    // that many slots from the top of the water. Only slots 0 to 3 are written and the count moves
    // by the slots written; false when the write reached past the top (data out of step).
    bool SetColor(int number, const engine::Color& c);

private:
    Slots m_Colors;
    int m_Units = 0;
};

// The units a pour of `selected` onto `target` moves under the pour rule: some when the target has
// room and is empty or shows the same top colour (min(run, room)); nothing otherwise.
std::optional<int> PourAmount(const WaterRun& selected, const Tube& target);

// A whole pour at once, as the board's pour ends: the top run of tube `from` onto tube `to` under
// the pour rule. The units moved, or nothing when the rule refuses (an empty or complete source,
// the same tube, no room, another top colour, an index off the row).
std::optional<int> PourNow(std::vector<Tube>& tubes, int from, int to);

// Every tube empty or complete.
bool IsSolved(std::span<const Tube> tubes);
// No way out: no tube is empty and no whole top run fits onto another unsettled tube's matching
// top. A tube that is not idle (idle[i] false) means not stuck; `idle` may be empty (all idle).
bool IsStuck(std::span<const Tube> tubes, const std::vector<bool>& idle = {});

// The hidden flags a level start gives a tube (four entries; none hidden in Normal mode).
std::vector<bool> InitialHidden(bool emptyTube, bool question, bool daily);
// The hidden flags after a pour ended on this tube, in its mode (Normal leaves them alone).
void ReduceEndHandle(const Tube& tube, WaterSortLevelState mode, std::vector<bool>& hidden);

}  // namespace games::watersort
