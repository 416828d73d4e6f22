/*
 * Builds a small scene from sprites made in code and turns pointer presses into clicks on them.
 * CreateDemoScene adds a loader whose Awake creates the camera, the pictures, the button and the
 * tap router. Enabled tap targets enter themselves in a list held by the runtime, and the enabled
 * router becomes the input hub's sink. A press remembers the target HitTest finds, and a release
 * over that same target runs its onClick. LocateNodeOnScreen works the other way, from a node to a
 * screen point.
 */
#include "engine/app/demo_scene.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Held as a runtime service and reached through Runtime::Current(). The pointers are not owned:
// OnEnable adds a target and OnDisable takes it out, so disabled targets are not hit.
struct TapTargets : RuntimeService {
    explicit TapTargets(Runtime&) {}
    std::vector<TapTarget*> list;
};

Color ToColor(Color32 c) { return c.ToColor(); }

// Reference pixels (origin top-left) to world units of the demo camera (orthographic 9.6).
Vector3 World(float x, float y) { return {(x - 540) / 100, (960 - y) / 100, 0}; }

SpriteRenderer& AddSprite(const char* name, SpritePtr sprite, Color32 colour, Vector3 at, int order) {
    auto& r = SceneObject::Create(name).AddComponent<SpriteRenderer>();
    r.SetSprite(std::move(sprite));
    r.SetColor(ToColor(colour));
    r.SetSortingOrder(order);
    r.GetTransform().SetPosition(at);
    return r;
}

// Builds the scene when it wakes, then stays as the scene's root of record.
class DemoLoader : public Behaviour {
public:
    DemoLoader() : Behaviour(kHookNone) {}

protected:
    void Awake() override {
        auto& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();
        camera.isMain = true;
        camera.orthographicSize = 9.6f;
        camera.backgroundColor = ToColor(demo::kBackground);
        camera.GetTransform().SetPosition({0, 0, -10});

        // World maps 100 reference pixels to one unit and flips y: (540, 900) becomes (0, 0.6),
        // and the width of 8.4 units is 840 reference pixels.
        auto& panel = AddSprite("Panel", sprites::RoundedRect(160, 160, 48), demo::kPanel, World(540, 900), 0);
        panel.SetDrawMode(SpriteDrawMode::Sliced);
        panel.SetSize({8.4f, 7.2f});
        AddSprite("Sun", sprites::Circle(240), demo::kSun, World(240, 210), 0);
        AddSprite("Halo", sprites::Ring(240, 24), {250, 210, 70, 255}, World(840, 210), 0);
        AddSprite("Bar", sprites::Gradient(800, 60, Color{0.2f, 0.8f, 0.9f, 1}, Color{0.9f, 0.3f, 0.8f, 1}, false),
                  {255, 255, 255, 255}, World(540, 1420), 0);
        // Order 1 keeps both glyphs in front of the panel, which covers the same spot at order 0.
        AddSprite("King", sprites::Glyph("\u2654", 220, FontStyle::Regular), {255, 255, 255, 255}, World(440, 980), 1);
        AddSprite("Queen", sprites::Glyph("\u2655", 220, FontStyle::Bold), {250, 210, 70, 255}, World(640, 980), 1);

        auto& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
        line.SetPositions({World(140, 1300), World(540, 1220), World(940, 1300)});
        line.SetWidth(0.12f);
        line.SetStartColor(Color::White());
        line.SetEndColor(Color{1, 0.8f, 0.2f, 1});
        line.SetSortingOrder(2);

        auto& button = AddSprite("Button", sprites::RoundedRect(120, 120, 40), demo::kButton, World(540, 1610), 0);
        button.SetDrawMode(SpriteDrawMode::Sliced);
        button.SetSize({4.8f, 1.8f});
        auto& tap = button.Owner().AddComponent<TapTarget>();
        // The handler holds a Ref rather than a raw pointer, so a click after the renderer is gone
        // does nothing.
        Ref<SpriteRenderer> target(button);
        tap.onClick = [target] {
            if (!target) return;
            // The button's colour is its only state. Both sides go through ToColor, so the exact
            // comparison matches.
            const bool pressed = target->GetColor() == ToColor(demo::kButtonPressed);
            target->SetColor(ToColor(pressed ? demo::kButton : demo::kButtonPressed));
        };
        SceneObject::Create("Input").AddComponent<SpriteTapRouter>();
    }
};

}  // namespace

void CreateDemoScene() { SceneObject::Create("DemoLoader").AddComponent<DemoLoader>(); }

const std::vector<TapTarget*>& TapTarget::All() { return Runtime::Current().Service<TapTargets>().list; }

void TapTarget::OnEnable() { Runtime::Current().Service<TapTargets>().list.push_back(this); }

void TapTarget::OnDisable() { std::erase(Runtime::Current().Service<TapTargets>().list, this); }

void SpriteTapRouter::OnEnable() { Runtime::Current().Service<InputHub>().SetSink(this); }

void SpriteTapRouter::OnDisable() { Runtime::Current().Service<InputHub>().ReleaseSink(this); }

// Tests each enabled target against each camera that draws to the screen and sees its layer.
// Returns null when nothing is hit.
TapTarget* SpriteTapRouter::HitTest(Vector2 screen) const {
    TapTarget* best = nullptr;
    int bestLayer = 0, bestOrder = 0;
    for (TapTarget* t : TapTarget::All()) {
        auto* sprite = t->Owner().GetComponent<SpriteRenderer>();
        if (!sprite || !sprite->IsActiveAndEnabled()) continue;
        for (Camera* cam : Camera::AllCameras()) {
            if (cam->targetTexture || !cam->SeesLayer(t->Owner().Layer())) continue;
            // Testing in the target's own space lets the plain bounds check work for moved, turned
            // or scaled sprites.
            const Vector3 local = t->GetTransform().InverseTransformPoint(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
            if (!sprite->LocalBounds().Contains(local.xy())) continue;
            const int layer = SortingLayers::IndexOf(sprite->SortingLayerName()), order = sprite->SortingOrder();
            // Sorting layer decides first, then order. With >=, the later of two equal targets
            // wins: orders 0, 0, -1 in one layer pick the second.
            if (!best || layer > bestLayer || (layer == bestLayer && order >= bestOrder)) {
                best = t, bestLayer = layer, bestOrder = order;
            }
        }
    }
    return best;
}

void SpriteTapRouter::OnPointer(const PointerEvent& event) {
    if (event.action == PointerAction::Down) {
        m_Pressed = HitTest(event.position);
    } else if (event.action == PointerAction::Up) {
        // The remembered press is cleared before the handler runs. A target disabled since the
        // press has left the list, so HitTest can't return it and no click follows.
        TapTarget* pressed = m_Pressed.Get();
        m_Pressed.Reset();
        if (pressed && HitTest(event.position) == pressed && pressed->onClick) pressed->onClick();
    } else if (event.action == PointerAction::Cancel) {
        m_Pressed.Reset();
    }
}

std::optional<Vector2> LocateNodeOnScreen(const SceneObject& node) {
    if (!node.ActiveInHierarchy()) return std::nullopt;
    Vector3 world = node.GetTransform().Position();
    if (auto* sprite = node.GetComponent<SpriteRenderer>()) {
        world = node.GetTransform().TransformPoint(sprite->LocalBounds().center());
    }
    auto cameras = Camera::AllCameras();
    // Cameras are tried from the end of the list. One that sees the layer but puts the point
    // outside the screen is passed over for the next, and the edges count as inside.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if ((*it)->targetTexture || !(*it)->SeesLayer(node.Layer())) continue;
        const Vector3 s = (*it)->WorldToScreenPoint(world);
        const Vector2 screen = Runtime::Current().ScreenPixels();
        if (s.x >= 0 && s.y >= 0 && s.x <= screen.x && s.y <= screen.y) return Vector2{s.x, s.y};
    }
    return std::nullopt;
}

}  // namespace engine
