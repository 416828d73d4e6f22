/*
 * Couples a per-frame component with a shader function through four material floats. Awake sees to
 * the shader's registration, Update finds the rectangle in root-canvas space and writes it to the
 * emitters' materials, and EffectClip reads it back at draw time. The values have an effect only
 * on a material drawn with kClipShader, which this code does not assign.
 */
#include "framework/ui/effect_mask.h"

#include <algorithm>

#include "engine/anim/particle_emitter.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/shader.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_camera_locator.h"

namespace fw {

const engine::TypeInfo& EffectMask::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<EffectMask>("EffectMask", &engine::Behaviour::StaticType());
    return info;
}

namespace {

// The item clipped to the material's rectangle (world units), within any clip it already has.
void EffectClip(const engine::DrawItem& item, engine::ShaderContext& context) {
    if (!item.material) {
        engine::shaders::Default(item, context);
        return;
    }
    const engine::Material& m = *item.material;
    float x0 = m.GetFloat("_MinX"), y0 = m.GetFloat("_MinY"), x1 = m.GetFloat("_MaxX"), y1 = m.GetFloat("_MaxY");
    // Intersects both rectangles: bounds from 1 to 3 and an existing clip at x 2 with width 4 (2
    // to 6) leave 2 to 3.
    if (item.clip) {
        x0 = std::max(x0, item.clipRect.x);
        y0 = std::max(y0, item.clipRect.y);
        x1 = std::min(x1, item.clipRect.x + item.clipRect.width);
        y1 = std::min(y1, item.clipRect.y + item.clipRect.height);
    }
    if (x1 <= x0 || y1 <= y0) return;  // nothing of the item is inside
    engine::DrawItem clipped = item;
    clipped.clip = true;
    clipped.clipRect = engine::Rect::MinMax(x0, y0, x1, y1);
    engine::shaders::Default(clipped, context);
}

}  // namespace

void EffectMask::RegisterClipShader(engine::Runtime& runtime) {
    engine::ShaderRegistry& shaders = runtime.Service<engine::RenderService>().Shaders();
    // Each mask's Awake comes through here, so the check keeps later masks from registering the
    // shader again.
    if (!shaders.Has(kClipShader)) shaders.Register(kClipShader, EffectClip);
}

void EffectMask::Awake() {
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) RegisterClipShader(*runtime);
}

void EffectMask::Update() {
    engine::Camera* camera = UICameraLocator::UICamera();
    engine::RectTransform* canvas = UICameraLocator::RootCanvasRect();
    auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (!camera || !canvas || !own) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(GetTransform().Position());
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, {screen.x, screen.y}, camera, local)) {
        return;
    }
    // The rectangle is relative to the object's own origin, so that origin's canvas position is
    // added: x -50 and width 100 at local x 200 give 150 to 250, written below as 1.5 to 2.5.
    const engine::Rect r = own->GetRect();
    minX = r.x + local.x;
    minY = r.y + local.y;
    maxX = minX + r.width;
    maxY = minY + r.height;
    for (engine::ParticleEmitter* emitter : Owner().GetComponentsInChildren<engine::ParticleEmitter>()) {
        // An inactive emitter is passed over and keeps its former values until an Update finds it
        // active.
        if (!emitter->IsActiveAndEnabled()) continue;
        engine::Material& material = emitter->GetMaterial();
        material.SetFloat("_MinX", minX / 100);
        material.SetFloat("_MinY", minY / 100);
        material.SetFloat("_MaxX", maxX / 100);
        material.SetFloat("_MaxY", maxY / 100);
    }
}

}  // namespace fw
