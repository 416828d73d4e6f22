/*
 * Builds a canvas root with a single text child and afterwards reaches both through engine::Ref
 * handles. Each handle is tested before use, so a call made after the scene has dropped the
 * objects does nothing.
 */
#include "framework/runtime/debug_text_overlay.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fw {

DebugTextOverlay::DebugTextOverlay(const std::string& name, engine::Rect fromTopLeft, engine::Color colour,
                                   int fontSize) {
    engine::SceneObject& root = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    root.KeepAcrossScenes();
    root.AddComponent<engine::Canvas>().SetSortingOrder(kTopSortingOrder);
    engine::SceneObject& label = engine::SceneObject::CreateWith<engine::RectTransform>("Text", &root);
    // The incoming rect counts y downwards from the top edge, hence the negation: a rect at (10,
    // 20) is placed at (10, -20), with width and height unchanged.
    static_cast<engine::RectTransform&>(label.GetTransform())
        .Set({0, 1}, {0, 1}, {0, 1}, {fromTopLeft.x, -fromTopLeft.y}, {fromTopLeft.width, fromTopLeft.height});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetColor(colour);
    m_Root = &root;
    m_Text = &text;
}

DebugTextOverlay::~DebugTextOverlay() {
    if (engine::SceneObject* root = m_Root.Get()) engine::Destroy(root);
}

void DebugTextOverlay::SetText(const std::string& value) {
    if (engine::Text* t = m_Text.Get()) t->SetText(value);
}

void DebugTextOverlay::SetVisible(bool visible) {
    if (engine::SceneObject* root = m_Root.Get()) root->SetActive(visible);
}

}  // namespace fw
