/*
 * Passes a stroke's colour, thickness and points on to a UI line renderer, which holds them; the
 * component itself keeps only the reference and the covered cells. The methods that draw or read
 * go through Renderer() and do without a renderer when there is none. After ResetLine a stroke
 * needs InitLine for its colour as well as SetPoints, since SetPoints alone leaves it transparent.
 */
#include "games/words/wordsearch/search_word_line.h"

#include "engine/core/scene_object.h"

namespace games::wordsearch {

const engine::TypeInfo& SearchWordLine::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SearchWordLine>("SearchWordLine", &engine::Behaviour::StaticType())
                                             .Field("lineRender", &SearchWordLine::lineRender);
    return info;
}

engine::UILineRenderer* SearchWordLine::Renderer() {
    // A reference set by the template wins; the search on the own node runs only while it is
    // empty.
    if (!lineRender) lineRender = Owner().GetComponent<engine::UILineRenderer>();
    return lineRender.Get();
}

void SearchWordLine::ResetLine() {
    wordIndexs = {};
    if (engine::UILineRenderer* line = Renderer()) {
        line->SetColor({0, 0, 0, 0});
        line->SetPoints({{0, 0}});
    }
}

void SearchWordLine::InitLine(float thickness, engine::Color color) {
    if (engine::UILineRenderer* line = Renderer()) {
        line->SetLineThickness(thickness);
        line->SetColor(color);
    }
}

void SearchWordLine::SetPoints(std::vector<engine::Vector2> points) {
    if (engine::UILineRenderer* line = Renderer()) line->SetPoints(std::move(points));
}

const std::vector<engine::Vector2>& SearchWordLine::Points() {
    // Static, so the reference returned when there is no renderer stays valid after the call.
    static const std::vector<engine::Vector2> none;
    engine::UILineRenderer* line = Renderer();
    return line ? line->Points() : none;
}

engine::Color SearchWordLine::GetColor() {
    engine::UILineRenderer* line = Renderer();
    return line ? line->GetColor() : engine::Color{0, 0, 0, 0};
}

}  // namespace games::wordsearch
