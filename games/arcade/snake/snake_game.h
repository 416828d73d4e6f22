#pragma once
// One snake game as a value, free of the engine: the grid, the snake's cells (head first), the
// foods, the direction and the one to take at the next step, the time towards the next step, the
// pause flag and the scoring. The board component keeps one and feeds it frames and taps; what a
// frame did (a step, a turn, a food eaten, a collision) comes back as a SnakeFrame for the board to
// show.
//
// The snake moves one cell per step time. During its first steps it grows to the head plus
// SnakeInitialLength pieces (the second and third steps keep the tail where it was and eat
// nothing); after that it grows by one cell per food. A step whose new head cell lies off the grid
// or on any cell of the snake but the head (the tail's included) is a collision: the game is over
// and the snake stays where it was. Foods are never placed on the snake or on each other; when
// fewer free cells are left than foods are missing, the free cells get one each and the rest
// stay unplaced (the board hides their tiles).
//
// Cells are (column, row), column 0 at the left, row 0 at the top. Seconds of scaled time.

#include <vector>

#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"

namespace games::snake {

struct SnakeCell {
    int x = 0;  // column
    int y = 0;  // row

    friend bool operator==(const SnakeCell&, const SnakeCell&) = default;
};

inline constexpr int CellSize = 64;
inline constexpr int SnakeStateNormal = 0;
inline constexpr int SnakeStateSnakeHead = 1;
inline constexpr int SnakeStateSnakeBody = 2;
inline constexpr int SnakeStateSnakeTail = 3;
inline constexpr int SnakeStateFood = 4;
inline constexpr int SnakeDirectionUp = 1;     // row - 1
inline constexpr int SnakeDirectionLeft = 2;   // column - 1
inline constexpr int SnakeDirectionDown = 3;   // row + 1
inline constexpr int SnakeDirectionRight = 4;  // column + 1
inline constexpr int SnakeInitialLength = 3;   // pieces behind the head at the start
inline constexpr int ComboScoreStep = 7;       // most steps between two foods of one combo

// What a difficulty plays on.
struct SnakeSettings {
    int width = 13;
    int height = 21;
    int foods = 3;
    float stepSeconds = 0.25f;
    SnakeCell start{2, 10};
};

// Easy: 13 x 21, three foods, 0.25 s a step, the head at (2, 10). Medium (1/6 s) and Hard
// (0.125 s): 15 x 23, two foods, the head at (2, 11). Any other value plays as Hard, as the step
// time of an unknown difficulty is Hard's.
SnakeSettings SettingsFor(hub::GameDifficulty difficulty);
// The step time of a difficulty.
float SpeedFor(hub::GameDifficulty difficulty);

// The neighbouring cell in a direction; the cell itself for an unknown direction.
SnakeCell GetNewPosition(SnakeCell position, int direction);
// The direction in which a piece at `to` faces `from`: Right when `to` is left of `from`, Left when
// right of it; else Down when `to` is above, Up when below; `direction` when the cells are equal.
int GetDirection(SnakeCell from, SnakeCell to, int direction);
// The tile rotation about z of a direction, in degrees: Up 0, Left 90, Down 180, Right 270.
inline float DirectionAngle(int direction) { return static_cast<float>(direction * 90 - 90); }

// What one frame did.
struct SnakeFrame {
    bool stepped = false;  // the snake moved (or tried to)
    bool turned = false;   // the direction changed at this step
    bool hit = false;      // the step collided: the game is over
    int eatenFood = -1;    // index of the food eaten (before it was replaced), or -1
    SnakeCell eatenCell{};
    int points = 0;        // what the food eaten was worth
};

class SnakeGame {
public:
    SnakeGame() = default;

    // A new game: the head alone at the start cell, moving Right, the foods placed (column, then
    // row drawn for each). `combo` carries over from the last game (it only sets the eating
    // sound's volume).
    static SnakeGame Start(const SnakeSettings& settings, RandomDraw& random, int combo = 0);
    // A game with a grown snake on the given cells (head first, neighbours in a chain), moving in
    // `direction`, the foods placed; for setting up a position.
    static SnakeGame WithSnake(const SnakeSettings& settings, std::vector<SnakeCell> cells, int direction,
                               RandomDraw& random);

    // A tap at (dx, dy) from the head, y growing upwards: while moving sideways Up when the tap is
    // above the head, else Down; while moving up or down Right when it is to the right, else Left.
    // The turn waits for the next step; a later tap before it overrides. Paused or not.
    void Tap(float dx, float dy);

    // Adds a frame's time and makes at most one step when a step time has gathered (the rest
    // carries over). Nothing while paused or over.
    SnakeFrame Advance(float seconds, RandomDraw& random);

    void SetPaused(bool paused) { m_Paused = paused; }
    bool Paused() const { return m_Paused; }
    bool Over() const { return m_Over; }

    // The visible head's shift along the direction from its cell's centre, in canvas units: from
    // half a cell behind (-32) to half a cell ahead (+32) over one step, and no further when more
    // than a step's time has gathered.
    float HeadOffset() const;

    const SnakeSettings& Settings() const { return m_Settings; }
    // The snake's cells, head first; a cell can repeat while the snake grows at the start.
    const std::vector<SnakeCell>& Cells() const { return m_Cells; }
    SnakeCell Head() const { return m_Cells.front(); }
    SnakeCell Tail() const { return m_Cells.back(); }
    // The foods' cells; entry i is shown by food tile i. Fewer than Settings().foods only when
    // the grid has no free cell for the rest.
    const std::vector<SnakeCell>& Foods() const { return m_Foods; }
    int Direction() const { return m_Direction; }
    int NextDirection() const { return m_NextDirection; }
    float Time() const { return m_Time; }
    int Score() const { return m_Score; }  // points of the last food eaten (1 in a new game)
    int StepCount() const { return m_Step; }  // steps since the last food or the start
    int Combo() const { return m_Combo; }

private:
    void MakeStep(RandomDraw& random, SnakeFrame& frame);
    bool Collides(SnakeCell cell) const;
    bool OnGrid(SnakeCell cell) const;
    // Fills the missing foods on free cells (see above).
    void PlaceFoods(RandomDraw& random);

    SnakeSettings m_Settings;
    std::vector<SnakeCell> m_Cells;
    std::vector<SnakeCell> m_Foods;
    int m_Direction = SnakeDirectionRight;
    int m_NextDirection = SnakeDirectionRight;
    float m_Time = 0;
    bool m_Paused = false;
    bool m_Over = false;
    int m_Score = 1;
    int m_Step = 0;
    int m_Combo = 0;
};

}  // namespace games::snake
