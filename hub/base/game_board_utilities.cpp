/*
 * Geometry and lookup helpers for boards laid out on a canvas. The scale functions fit a grid of
 * equal tiles into a rectangle by trying one axis and falling back to the other when the result
 * overflows. The canvas functions climb the parent chain, and the camera lookup builds on the
 * canvas lookup. Nothing here keeps state between calls.
 */
#include "hub/base/game_board_utilities.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace hub {

namespace {
bool Degenerate(engine::Rect rect, int cols, int rows) {
    // Keeps zero out of the divisions by tile size and by cell counts in both scale functions.
    return rect.width <= 0 || rect.height <= 0 || cols <= 0 || rows <= 0;
}
}  // namespace

float GameBoardUtilities::GetActiveTileScaleByHeight(engine::Rect maxRect, engine::Rect rect, int cols, int rows) {
    if (Degenerate(rect, cols, rows)) return 1;
    // Tiles of 100 x 100 in 600 x 500 with 8 columns give 75 / 100 = 0.75. Six rows then stand 450
    // high and fit; eight would need 600, so the height decides: 62.5 / 100 = 0.625.
    float s = std::min(rect.width, maxRect.width / static_cast<float>(cols)) / rect.width;
    if (rect.height * s * static_cast<float>(rows) > maxRect.height + 0.5f) {
        s = std::min(rect.height, maxRect.height / static_cast<float>(rows)) / rect.height;
    }
    return s;
}

float GameBoardUtilities::GetActiveTileScale(engine::Rect maxRect, engine::Rect rect, int cols, int rows) {
    if (Degenerate(rect, cols, rows)) return 1;
    float s = std::min(rect.height, maxRect.height / static_cast<float>(rows)) / rect.height;
    if (maxRect.width < rect.width * s * static_cast<float>(cols)) {
        s = std::min(rect.width, maxRect.width / static_cast<float>(cols)) / rect.width;
    }
    return s;
}

float GameBoardUtilities::GetActiveTileScale(const engine::RectTransform& maxRect, const engine::RectTransform& rect,
                                             int cols, int rows) {
    return GetActiveTileScale(maxRect.GetRect(), rect.GetRect(), cols, rows);
}

engine::Vector2 GameBoardUtilities::AnchoredPositionFor(const engine::RectTransform& rect, engine::Vector3 world) {
    const engine::Transform* parent = rect.Parent();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    // The gap between local and anchored position is the same wherever the rect stands under its
    // anchors. With local (50, 20) and anchored (10, -5) it is (40, 25), so a target at local (70,
    // 25) gets the anchored position (30, 0).
    const engine::Vector2 reference = rect.LocalPosition().xy() - rect.AnchoredPosition();
    return local.xy() - reference;
}

engine::Canvas* GameBoardUtilities::GetCanvas(const engine::Transform& transform) {
    for (const engine::Transform* t = &transform; t; t = t->Parent()) {
        if (auto* canvas = t->Owner().GetComponent<engine::Canvas>()) return canvas;
    }
    return nullptr;
}

engine::Camera* GameBoardUtilities::GetCanvasCamera(const engine::Transform& child) {
    engine::Canvas* canvas = GetCanvas(child);
    if (!canvas || canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->worldCamera.Get();
}

void GameBoardUtilities::RemoveWordHelper(const std::string& word, const std::string& letter,
                                          std::map<std::string, std::vector<std::string>>* remainingWords) {
    if (!remainingWords) return;
    auto it = remainingWords->find(letter);
    if (it == remainingWords->end()) return;
    auto& words = it->second;
    // Only the first match goes; a duplicate of the word stays listed.
    if (auto w = std::find(words.begin(), words.end(), word); w != words.end()) words.erase(w);
    if (words.empty()) remainingWords->erase(it);
}

}  // namespace hub
