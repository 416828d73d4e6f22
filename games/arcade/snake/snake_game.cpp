/*
 * Moves the snake through its cell list: frame time gathers in Advance, which hands a due step to
 * MakeStep to turn, test for a collision, push the new head and settle growth, food and points. A
 * tap only stores the direction for the next step. PlaceFoods runs at the start and after each
 * meal, once the snake's cells are up to date, so a new food cannot land on the snake.
 */
#include "games/arcade/snake/snake_game.h"

#include <algorithm>
#include <utility>

namespace games::snake {
namespace {

// Draws per grid cell before placement takes the first free cell in reading order instead; a fair
// draw misses that often with a chance of about e^-64.
constexpr long kDrawsPerCell = 64;

}  // namespace

SnakeSettings SettingsFor(hub::GameDifficulty difficulty) {
    if (difficulty == hub::GameDifficulty::Easy) return {13, 21, 3, SpeedFor(difficulty), {2, 10}};
    return {15, 23, 2, SpeedFor(difficulty), {2, 11}};
}

float SpeedFor(hub::GameDifficulty difficulty) {
    switch (difficulty) {
        case hub::GameDifficulty::Easy: return 0.25f;
        case hub::GameDifficulty::Medium: return 1.0f / 6.0f;
        default: return 0.125f;
    }
}

SnakeCell GetNewPosition(SnakeCell position, int direction) {
    switch (direction) {
        case SnakeDirectionUp: return {position.x, position.y - 1};
        case SnakeDirectionLeft: return {position.x - 1, position.y};
        case SnakeDirectionDown: return {position.x, position.y + 1};
        case SnakeDirectionRight: return {position.x + 1, position.y};
        default: return position;
    }
}

int GetDirection(SnakeCell from, SnakeCell to, int direction) {
    // Columns are compared before rows. A piece at (3, 5) behind a head at (4, 5) faces Right.
    if (to.x < from.x) return SnakeDirectionRight;
    if (to.x > from.x) return SnakeDirectionLeft;
    if (to.y < from.y) return SnakeDirectionDown;
    if (to.y > from.y) return SnakeDirectionUp;
    return direction;
}

SnakeGame SnakeGame::Start(const SnakeSettings& settings, RandomDraw& random, int combo) {
    SnakeGame game;
    game.m_Settings = settings;
    game.m_Cells = {settings.start};
    game.m_Combo = combo;
    game.PlaceFoods(random);
    return game;
}

SnakeGame SnakeGame::WithSnake(const SnakeSettings& settings, std::vector<SnakeCell> cells, int direction,
                               RandomDraw& random) {
    SnakeGame game;
    game.m_Settings = settings;
    game.m_Cells = std::move(cells);
    if (game.m_Cells.empty()) game.m_Cells = {settings.start};
    game.m_Direction = game.m_NextDirection = direction;
    game.PlaceFoods(random);
    return game;
}

void SnakeGame::Tap(float dx, float dy) {
    // The test uses the current direction, not the waiting one, so two quick taps within a step
    // cannot turn the snake back on itself. On a tie, a sideways snake turns Down and a vertical
    // one Left.
    if (m_Direction == SnakeDirectionLeft || m_Direction == SnakeDirectionRight) {
        m_NextDirection = dy > 0 ? SnakeDirectionUp : SnakeDirectionDown;
    } else {
        m_NextDirection = dx > 0 ? SnakeDirectionRight : SnakeDirectionLeft;
    }
}

float SnakeGame::HeadOffset() const {
    const float step = m_Settings.stepSeconds;
    if (step <= 0) return 0;
    // Frames slower than a step carry more than a step's time; the head still stays by its cell.
    constexpr float half = CellSize / 2.0f;
    // With a 0.25 s step, 0.0625 s gathered gives 0.25 * 64 - 32 = -16; 0.35 s would give 57.6 and
    // is held at 32.
    return std::clamp(m_Time / step * CellSize - half, -half, half);
}

SnakeFrame SnakeGame::Advance(float seconds, RandomDraw& random) {
    SnakeFrame frame;
    if (m_Paused || m_Over || m_Cells.empty()) return frame;
    m_Time += seconds;
    if (m_Time < m_Settings.stepSeconds) return frame;
    // The rest is kept so that steps hold their pace: 0.30 s gathered leaves 0.05 s at a 0.25 s
    // step. After 0.6 s, 0.35 s is left and the next running frame steps at once.
    m_Time -= m_Settings.stepSeconds;
    ++m_Step;
    frame.stepped = true;
    MakeStep(random, frame);
    return frame;
}

void SnakeGame::MakeStep(RandomDraw& random, SnakeFrame& frame) {
    // Growth at the start: the tail piece is added on the head's cell and the step may eat; the
    // next pieces keep the tail in place for the step and eat nothing.
    bool keepTail = false;
    // Without food the list grows 1, 2, 3, 4 over the first three steps: the first step adds a
    // copy of the head's cell and pops it again, the next two pop nothing.
    if (m_Cells.size() == 1) {
        m_Cells.push_back(m_Cells.back());
    } else if (m_Cells.size() <= static_cast<std::size_t>(SnakeInitialLength)) {
        keepTail = true;
    }
    if (m_NextDirection != m_Direction) {
        frame.turned = true;
        m_Direction = m_NextDirection;
    }

    const SnakeCell next = GetNewPosition(Head(), m_Direction);
    // Tested before the new head goes in, so after a hit the head stays in its old cell, though
    // the turn has already been taken.
    if (Collides(next)) {
        frame.hit = true;
        m_Over = true;
        return;
    }
    m_Cells.insert(m_Cells.begin(), next);
    if (keepTail) return;

    const auto food = std::find(m_Foods.begin(), m_Foods.end(), next);
    if (food == m_Foods.end()) {
        m_Cells.pop_back();
        return;
    }
    // The index is read before the erase. Eating B of A, B, C gives 1 and leaves A, C and the new
    // food, so later foods move down one place.
    frame.eatenFood = static_cast<int>(food - m_Foods.begin());
    frame.eatenCell = next;
    m_Foods.erase(food);
    PlaceFoods(random);
    // The tail stays where it was: the snake is one cell longer.
    if (m_Step <= ComboScoreStep) {
        ++m_Score;
        ++m_Combo;
    } else {
        // A late food restarts the points at 2, the worth of a quick first food. The eating step
        // counts too: foods after 5, 6 and 9 steps in a new game give 2, 3 and 2.
        m_Score = 2;
        m_Combo = 0;
    }
    m_Step = 0;
    frame.points = m_Score;
}

bool SnakeGame::OnGrid(SnakeCell cell) const {
    return cell.x >= 0 && cell.x < m_Settings.width && cell.y >= 0 && cell.y < m_Settings.height;
}

bool SnakeGame::Collides(SnakeCell cell) const {
    if (!OnGrid(cell)) return true;
    // The tail's cell counts, though the tail would leave it in this step.
    return std::find(m_Cells.begin() + 1, m_Cells.end(), cell) != m_Cells.end();
}

void SnakeGame::PlaceFoods(RandomDraw& random) {
    const int width = std::max(m_Settings.width, 0);
    const int height = std::max(m_Settings.height, 0);
    std::vector<char> taken(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const auto index = [width](SnakeCell c) { return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c.x); };
    long freeCells = static_cast<long>(taken.size());
    for (const std::vector<SnakeCell>* list : {&m_Cells, &m_Foods}) {
        for (const SnakeCell& c : *list) {
            // A cell can occur twice while the snake grows; counting it once keeps freeCells
            // exact, which the fallback search below relies on. Cells off the grid have no entry
            // in the table.
            if (OnGrid(c) && !taken[index(c)]) {
                taken[index(c)] = 1;
                --freeCells;
            }
        }
    }
    while (static_cast<int>(m_Foods.size()) < m_Settings.foods && freeCells > 0) {
        SnakeCell cell{-1, -1};
        for (long tries = 0; tries < kDrawsPerCell * static_cast<long>(taken.size()); ++tries) {
            const int x = random.Range(0, width);
            const int y = random.Range(0, height);
            if (OnGrid({x, y}) && !taken[index({x, y})]) {
                cell = {x, y};
                break;
            }
        }
        if (cell.x < 0) {
            // A free entry must exist here, as freeCells is above zero. On a grid 13 wide, entry
            // 132 becomes column 2, row 10.
            const auto first = std::find(taken.begin(), taken.end(), 0);
            const auto at = static_cast<int>(first - taken.begin());
            cell = {at % width, at / width};
        }
        taken[index(cell)] = 1;
        --freeCells;
        m_Foods.push_back(cell);
    }
}

}  // namespace games::snake
