/*
 * Applies one setting to a node and its descendants, and moves UI nodes between parents. The layer
 * and colour setters recurse over the children themselves, while the raycaster and canvas switches
 * ask the engine for a flat component list.
 */
#include "framework/ui/ui_tools.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fw {

void UITools::SetSceneObjectLayer(engine::SceneObject& root, int layer) {
    root.SetLayer(layer);
    for (const auto& child : root.Children()) SetSceneObjectLayer(*child, layer);
}

void UITools::SetGraphicRaycasterState(engine::SceneObject& root, bool state) {
    // The argument true takes in components on inactive nodes. Individual states are not
    // remembered, so switching a tree off and on again also enables a raycaster that was disabled
    // before.
    for (engine::GraphicRaycaster* r : root.GetComponentsInChildren<engine::GraphicRaycaster>(true)) r->SetEnabled(state);
}

void UITools::SetCanvasState(engine::SceneObject& root, bool state) {
    for (engine::Canvas* c : root.GetComponentsInChildren<engine::Canvas>(true)) c->SetEnabled(state);
}

void UIHelper::AttachUI(engine::SceneObject* go, engine::SceneObject* parent) {
    if (!go) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&go->GetTransform());
    if (!rect) {
        go->SetParent(parent, false);
        return;
    }
    // The layout has to be read before SetParent and written back after it, so that whatever the
    // move does to these values is overwritten.
    const engine::Vector2 anchored = rect->AnchoredPosition();
    const engine::Vector2 size = rect->SizeDelta();
    const engine::Vector3 scale = rect->LocalScale();
    const engine::Quaternion rotation = rect->LocalRotation();
    go->SetParent(parent, false);
    rect->SetAnchoredPosition(anchored);
    rect->SetSizeDelta(size);
    rect->SetLocalScale(scale);
    rect->SetLocalRotation(rotation);
}

// The alpha is overwritten along with the colour and the old value is not kept, so SetUINodeNormal
// paints plain white and does not bring back an earlier tint.
void UIHelper::SetUINodeColor(engine::SceneObject* uiObj, const engine::Color& color) {
    if (!uiObj) return;
    if (auto* image = uiObj->GetComponent<engine::Image>()) image->SetColor(color);
    if (auto* text = uiObj->GetComponent<engine::Text>()) text->SetColor(color);
    for (const auto& child : uiObj->Children()) SetUINodeColor(child.get(), color);
}

}  // namespace fw
