#pragma once
// Static helpers of the board games: tile scales that fit a board into a rectangle, the cubic
// eases, canvas lookup, value swap and a word-list helper. Sizes in canvas units.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace hub {

class GameBoardUtilities {
public:
    GameBoardUtilities() = delete;

    // Width first: s = min(tile width, max width / cols) / tile width; when the rows would then
    // stand more than 0.5 units taller than the max height, the height decides instead (up to
    // 0.5 units of overhang are tolerated). Never above 1; 1 for an empty tile or board.
    static float GetActiveTileScaleByHeight(engine::Rect maxRect, engine::Rect rect, int cols, int rows);
    // Height first: s = min(tile height, max height / rows) / tile height; when the columns would
    // then be wider than the max width, the width decides. Never above 1.
    static float GetActiveTileScale(engine::Rect maxRect, engine::Rect rect, int cols, int rows);
    static float GetActiveTileScale(const engine::RectTransform& maxRect, const engine::RectTransform& rect, int cols,
                                    int rows);

    static float EaseIn(float t) { return t * t * t; }
    static float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

    // The anchored position that puts the rect's pivot on a world point. Layouts keep a UI
    // object's anchored position, so boards place and glide their pieces through it.
    static engine::Vector2 AnchoredPositionFor(const engine::RectTransform& rect, engine::Vector3 world);

    // The first canvas on the transform or its ancestors, or null.
    static engine::Canvas* GetCanvas(const engine::Transform& transform);
    // That canvas's world camera unless it is a screen-space overlay; else null.
    static engine::Camera* GetCanvasCamera(const engine::Transform& child);

    template <class T>
    static void SwapValue(T& a, T& b) {
        std::swap(a, b);
    }

    // Removes `word` from the list of `letter`, and the letter when its list becomes empty; no-op
    // for a null map or an absent letter.
    static void RemoveWordHelper(const std::string& word, const std::string& letter,
                                 std::map<std::string, std::vector<std::string>>* remainingWords);
};

}  // namespace hub
