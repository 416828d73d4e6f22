#pragma once
// TwodotsBoard: a two-dots level in play, as a value. It holds the dots, the outline, the
// finished lines (one per colour id, in the order they were finished) and the line being drawn,
// and turns the finger's press, moves and release (points in the grid's local units) into steps:
//
//   - A press on a dot whose colour has no line starts a line there (nothing elsewhere).
//   - A move adds the finger's point P. The first move adds the midpoint A of the start dot's
//     centre and P, then the midpoint of P and A, before P. Once the line holds two points, a move
//     of 1 unit or less adds nothing. A line of kMaxLinePoints or more fails at the next move
//     (even one onto its end dot). Moves on the start dot add nothing.
//   - Before a point is added, the segments added since the last move are tested against the
//     finished lines (in the order they were finished), then the outline's edges: a crossing or a
//     touch fails the line there. The line may cross itself.
//   - A move onto the other dot of the colour tests the segment from the last point (the start
//     dot's centre while the line is empty) to that dot's rim point R, then adds seven points
//     from R to the dot's centre and finishes the line. A move onto a dot of another colour
//     fails the line at R.
//   - A release with no finished line fails it at the finger's point (a tap on a dot fails).
//   After a failure the rest of the gesture does nothing. Undo takes back the newest line.
//
// Free of the engine's scene: the grid component plays the steps, and the level generator and
// tests drive it directly.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "framework/util/insertion_ordered_map.h"
#include "games/levels/twodots/twodots_level.h"

namespace games::twodots {

struct TwodotsDot {
    int colorId = 0;
    engine::Vector2 pos;
};

class TwodotsBoard {
public:
    static constexpr std::size_t kMaxLinePoints = 500;
    static constexpr float kMinMove = 1;
    static constexpr int kEndPoints = 7;
    static constexpr float kDefaultRadius = 40;

    enum class Step {
        Nothing,   // the event changed nothing
        Started,   // a line starts on a dot of `colorId`
        Extended,  // the line took the finger's point (and the first move's two midpoints)
        Finished,  // the line of `colorId` reached its other dot and is stored
        Failed,    // the line is gone; `point` is where it failed
    };
    struct Outcome {
        Step step = Step::Nothing;
        int colorId = -1;
        engine::Vector2 point;
    };

    TwodotsBoard() = default;
    explicit TwodotsBoard(const TwodotsLevelData& level, float circleRadius = kDefaultRadius);

    Outcome Press(engine::Vector2 p);
    Outcome Drag(engine::Vector2 p);
    Outcome Release(engine::Vector2 p);
    // Drops the line being drawn without a step.
    void CancelLine();

    // Takes back the newest finished line: its colour id, or -1 when there is none.
    int Undo();
    bool CanUndo() const { return !m_Lines.Empty(); }
    // Every dot's colour id has a finished line.
    bool IsWon() const;

    // The first dot (in level order) whose centre lies within the radius of p, or -1.
    int DotAt(engine::Vector2 p) const;
    bool HasLine(int colorId) const { return m_Lines.ContainsKey(colorId); }
    bool Drawing() const { return m_Start >= 0; }
    int StartDot() const { return m_Start; }
    // The rim point of a dot of centre b towards a: b + (a - b) / |a - b| * radius; b itself when
    // a and b are at most 1e-5 apart.
    engine::Vector2 RimPoint(engine::Vector2 a, engine::Vector2 b) const;

    const std::vector<TwodotsDot>& Dots() const { return m_Dots; }
    const std::vector<engine::Vector2>& Outline() const { return m_Outline; }
    const std::vector<engine::Vector2>& CurrentLine() const { return m_Points; }
    const fw::InsertionOrderedMap<int, std::vector<engine::Vector2>>& Lines() const { return m_Lines; }
    float Radius() const { return m_Radius; }

private:
    // The first crossing of the segments of `piece` with a finished line of another colour than
    // the start dot's, then with the outline.
    bool Crossing(std::span<const engine::Vector2> piece, engine::Vector2& at) const;
    Outcome Fail(engine::Vector2 at);
    Outcome Finish(int endDot);

    std::vector<TwodotsDot> m_Dots;
    std::vector<engine::Vector2> m_Outline;
    float m_Radius = kDefaultRadius;
    fw::InsertionOrderedMap<int, std::vector<engine::Vector2>> m_Lines;
    int m_Start = -1;
    std::vector<engine::Vector2> m_Points;
    std::size_t m_Tested = 0;  // points of m_Points whose segments have passed the crossing test
};

// The palette, one html colour per colour id.
inline constexpr const char* kDotPalette[kMaxColorIds] = {"#FF6A6A", "#FFF200", "#86F000", "#FF46C7",
                                                          "#FF960C", "#00D8FF", "#AF68FF"};

}  // namespace games::twodots

namespace games {
class RandomDraw;
}

namespace games::twodots {

// The palette index of each dot, in level order: each colour id, in the order colour ids first
// occur, draws one of the colours still left (Range(0, left)) and removes it; -1 once none is left.
std::vector<int> DrawDotColors(const TwodotsLevelData& level, RandomDraw& random);

}  // namespace games::twodots
