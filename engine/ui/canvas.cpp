/*
 * Places a root canvas and turns the graphics below it into draw items. UpdatePlacement fits the
 * rect to the screen or camera and settles the scale factor; Collect then runs per camera, decides
 * whether that camera draws the canvas and walks its graphics. Overlays are laid out in pixels, so
 * Collect also maps them into the drawing camera's world. Nested canvases get scale, event camera
 * and, unless they override it, sorting by looking up the parent chain, which is searched afresh
 * on each call.
 */
#include "engine/ui/canvas.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& Canvas::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Canvas>("Canvas", &Behaviour::StaticType())
                                     .Field("renderMode", &Canvas::renderMode)
                                     .Field("worldCamera", &Canvas::worldCamera)
                                     .Field("planeDistance", &Canvas::planeDistance)
                                     .Field("pixelPerfect", &Canvas::pixelPerfect)
                                     .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
                                     .Field("sortingLayerName", &Canvas::m_SortingLayerName)
                                     .Field("sortingOrder", &Canvas::m_SortingOrder)
                                     .Field("overrideSorting", &Canvas::m_OverrideSorting)
                                     .Field("scaleFactor", &Canvas::m_ScaleFactor);
    return info;
}

Canvas::~Canvas() = default;

Canvas* Canvas::Of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (Canvas* c = FindComponent<Canvas>(*o)) return c;
    }
    return nullptr;
}

Canvas* Canvas::ParentCanvas() const {
    // Starts at the parent object, since Of on the owner would find this canvas itself.
    const SceneObject* p = Owner().Parent();
    return p ? Of(*p) : nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas& Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas&>(*c);
}

void Canvas::SetSortingLayerName(std::string name) {
    if (name == m_SortingLayerName) return;
    m_SortingLayerName = std::move(name);
    // With no current runtime the setter just stores the value.
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

void Canvas::SetSortingOrder(int order) {
    if (order == m_SortingOrder) return;
    m_SortingOrder = order;
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

void Canvas::SetOverrideSorting(bool value) {
    if (value == m_OverrideSorting) return;
    m_OverrideSorting = value;
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    // A nested canvas ignores its own m_ScaleFactor. The call on the root ends there, because the
    // root is its own RootCanvas.
    return &root == this ? m_ScaleFactor : root.ScaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
    // The negated test rejects NaN along with zero and negative factors; UpdatePlacement divides
    // by the stored value.
    if (!(factor > 0) || factor == m_ScaleFactor) return;
    m_ScaleFactor = factor;
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

int Canvas::EffectiveSortingLayer() const {
    if (m_OverrideSorting || IsRootCanvas()) return SortingLayers::IndexOf(m_SortingLayerName);
    // ParentCanvas is not null here, since a canvas without one is a root and has returned above.
    // The climb stops at the first overriding canvas or at the root.
    return ParentCanvas()->EffectiveSortingLayer();
}

int Canvas::EffectiveSortingOrder() const {
    if (m_OverrideSorting || IsRootCanvas()) return m_SortingOrder;
    return ParentCanvas()->EffectiveSortingOrder();
}

Camera* Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    switch (root.renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root.worldCamera.Get();
        // Only world-space canvases fall back to the main camera; a ScreenSpaceCamera canvas
        // without a camera gives nullptr, as an overlay does.
        case RenderMode::WorldSpace: return root.worldCamera ? root.worldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

RectTransform& Canvas::GetRectTransform() const { return UIBehaviour::GetRectTransform(); }

void Canvas::OnEnable() {
    // Looked up before the placement below so that the first layout already uses the scaler's
    // factor.
    if (!m_Scaler) {
        if (auto* s = Owner().GetComponent<CanvasScaler>(); s && s->Enabled()) m_Scaler = s;
    }
    CanvasUpdateRegistry::Get().AddCanvas(*this);
    RegisterSource();
    // Places the canvas at once, so its rect is right before the next per-frame update.
    if (IsRootCanvas()) UpdatePlacement();
    Runtime::Current().MarkRedraw();
}

void Canvas::OnDisable() {
    CanvasUpdateRegistry::Get().RemoveCanvas(*this);
    UnregisterSource();
    Runtime::Current().MarkRedraw();
}

void Canvas::OnTransformParentChanged() {
    // Moving a nested canvas out from under its parent canvas can make it a root, which then needs
    // a placement of its own.
    if (IsActiveAndEnabled() && IsRootCanvas()) UpdatePlacement();
}

void Canvas::UpdatePlacement() {
    RectTransform& rt = GetRectTransform();
    const Vector2 screen = Runtime::Current().ScreenPixels();
    Camera* camera = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    if (renderMode == RenderMode::WorldSpace) return;
    const Vector2 pixels = camera ? camera->PixelSize() : screen;
    // Must come before the size is worked out. SetScaleFactor may refuse the value, so the scale
    // is read back from m_ScaleFactor.
    if (m_Scaler && m_Scaler->Enabled()) SetScaleFactor(m_Scaler->ScaleFactorFor(pixels));
    const float scale = m_ScaleFactor;
    const Vector2 size = pixels / scale;
    if (!camera) {
        // For a 1920 x 1080 screen and scale 2 the size is 960 x 540 canvas units, centred at
        // (960, 540); the local scale of 2 brings it back to the full screen in pixels.
        rt.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, screen * 0.5f, size);
        rt.SetLocalRotation(Quaternion::Identity());
        rt.SetLocalScale({scale, scale, scale});
        return;
    }
    // World units per canvas unit: the camera's view height over the canvas height.
    const float unit = pixels.y > 0 ? 2 * camera->orthographicSize / size.y : 1.0f;
    const Transform& ct = camera->GetTransform();
    const Vector3 centre = ct.TransformPoint({0, 0, planeDistance});
    rt.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre.xy(), size);
    // Set was given only x and y; this writes the full centre with its depth.
    rt.SetLocalPosition(centre);
    rt.SetLocalRotation(ct.Rotation());
    // With orthographicSize 5, a view 1080 pixels high and scale 2, the canvas is 540 units high
    // and unit is 10 / 540, about 0.0185, so it spans the view's 10 world units.
    rt.SetLocalScale({unit, unit, unit});
}

namespace {
// Screen pixels (z: distance in front of the camera) to the camera's world space.
Matrix4x4 ScreenToWorld(const Camera& camera) {
    // Samples the camera's mapping at three points: the differences from o are the world steps for
    // one pixel right and one pixel up.
    const Vector3 o = camera.ScreenToWorldPoint({0, 0, 1});
    const Vector3 x = camera.ScreenToWorldPoint({1, 0, 1}) - o;
    const Vector3 y = camera.ScreenToWorldPoint({0, 1, 1}) - o;
    // Depth is squeezed, so a graphic 100 units deep in the canvas moves only 0.1 world units
    // along the camera's z axis.
    const Vector3 z = camera.GetTransform().TransformDirection({0, 0, 1}) * 0.001f;
    Matrix4x4 m;
    // The axes fill the first three rows and the origin the last one, so the translation sits in
    // row 3.
    m.m[0][0] = x.x, m.m[0][1] = x.y, m.m[0][2] = x.z;
    m.m[1][0] = y.x, m.m[1][1] = y.y, m.m[1][2] = y.z;
    m.m[2][0] = z.x, m.m[2][1] = z.y, m.m[2][2] = z.z;
    m.m[3][0] = o.x, m.m[3][1] = o.y, m.m[3][2] = o.z;
    return m;
}

Rect TransformRect(const Matrix4x4& m, const Rect& r) {
    const Vector3 a = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    const Vector3 b = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    // Min and max put the corners back in order when the mapping flips an axis.
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
}  // namespace

void Canvas::Collect(const Camera& camera, DrawList& out) {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
    const Camera* placed = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    // A ScreenSpaceCamera canvas without a camera counts as an overlay here because
    // UpdatePlacement has laid it out in pixels too.
    const bool overlay = renderMode == RenderMode::ScreenSpaceOverlay || (renderMode == RenderMode::ScreenSpaceCamera && !placed);
    Matrix4x4 toWorld;
    bool transform = false;
    if (overlay) {
        // Overlays draw once, with the last camera, on top of what it shows.
        const auto cameras = Camera::AllCameras();
        if (cameras.empty() || cameras.back() != &camera) return;
        toWorld = ScreenToWorld(camera);
        transform = true;
    } else if (renderMode == RenderMode::ScreenSpaceCamera && placed != &camera) {
        // A canvas placed before one camera is drawn by that camera alone; world-space canvases go
        // on and rely on the layer test below.
        return;
    }
    RenderRegistry& registry = Runtime::Current().Service<RenderRegistry>();
    canvas_walk::Walk(*this, [&](Graphic& g, const canvas_walk::State& s, std::int64_t) {
        if (!overlay && !camera.SeesLayer(g.Owner().Layer())) return;
        // Graphics that would show nothing are dropped before DrawMesh is asked for their mesh.
        if (s.alpha <= 0 || g.Tint().a <= 0 || g.GetMesh().Empty()) return;
        DrawItem item;
        item.key.sortingLayer = s.sortingLayer;
        item.key.sortingOrder = s.sortingOrder;
        item.key.hierarchyOrder = registry.HierarchyOrder(g.Owner());
        // The item keeps a pointer, so the mesh must stay in place until the draw list has been
        // used.
        item.mesh = &g.DrawMesh(s.alpha);
        // For overlays LocalToWorld gives screen pixels, which toWorld then takes to the camera's
        // world.
        item.localToWorld = transform ? toWorld * g.GetTransform().LocalToWorld() : g.GetTransform().LocalToWorld();
        item.texture = g.MainTexture();
        item.material = g.GetMaterial();
        if (s.clip) {
            item.clip = true;
            // The clip rect starts in the same space as the graphics, so it needs the same
            // mapping.
            item.clipRect = transform ? TransformRect(toWorld, s.clipRect) : s.clipRect;
        }
        out.Add(std::move(item));
    });
}

}  // namespace engine
