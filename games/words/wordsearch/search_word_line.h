#pragma once
// SearchWordLine: one stroke of the word-search board, a UI line renderer (the stroke's own node,
// or `lineRender` when the template names it) drawn through the centres of a word's first and
// last cells. Strokes live in the board's stroke layer, made by the board's pool. Main thread.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_line_renderer.h"
#include "games/words/wordsearch/search_grid.h"

namespace games::wordsearch {

class SearchWordLine : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    SearchWordLine() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::UILineRenderer> lineRender;  // part of the stroke's template, not owned
    WordRect wordIndexs;  // the first and last cell it covers

    // Invisible: transparent black, one point at the origin.
    void ResetLine();
    // `thickness` canvas units wide, in `color`.
    void InitLine(float thickness, engine::Color color);
    void SetPoints(std::vector<engine::Vector2> points);
    const std::vector<engine::Vector2>& Points();
    engine::Color GetColor();

private:
    engine::UILineRenderer* Renderer();
};

}  // namespace games::wordsearch
