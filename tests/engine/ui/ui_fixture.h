/*
 * Sets up a small scene for UI tests and gives them ways to place boxes, inject taps and log
 * pointer events. A test builds a UiFixture, hangs boxes under Root(), adds components to them,
 * then injects input through Events() and calls runtime.Step() so the widgets react. The two
 * recorder behaviours write into a string vector owned by the test, so the order of entries is the
 * order in which the handlers were called.
 */
#pragma once
// Test scaffolding: a headless runtime with a 1080 x 1920 screen, a camera and an overlay root
// canvas of the reference size (one canvas unit = one pixel), plus boxes placed by screen rect.

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace uitest {

struct UiFixture {
    // Members are constructed before the constructor body runs, so the runtime already exists when
    // the first SceneObject is created there.
    engine::Runtime runtime;
    engine::SceneObject* cameraObject = nullptr;
    engine::Canvas* canvas = nullptr;

    UiFixture() {
        runtime.SetScreenPixels({1080, 1920});
        cameraObject = &engine::SceneObject::Create("Camera");
        cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
        cameraObject->AddComponent<engine::Camera>();
        engine::SceneObject& c = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
        canvas = &c.AddComponent<engine::Canvas>();
        c.AddComponent<engine::CanvasScaler>();
        c.AddComponent<engine::GraphicRaycaster>();
        // One frame runs before any test code, so a test starts from a canvas that has already
        // been through a step.
        runtime.Step();
    }

    engine::SceneObject& Root() { return canvas->Owner(); }
    engine::EventSystem& Events() { return engine::EventSystem::Get(); }

    // An object whose rect covers the screen rect (x, y, w, h) when its parent is the canvas.
    static engine::SceneObject& Box(engine::SceneObject& parent, const std::string& name, engine::Rect r) {
        engine::SceneObject& o = engine::SceneObject::CreateWith<engine::RectTransform>(name, &parent);
        auto& rt = static_cast<engine::RectTransform&>(o.GetTransform());
        // Zero anchors and a zero pivot tie the box's lower left corner to the parent's, so r.x
        // and r.y are offsets from that corner. Under a nested parent they match screen
        // coordinates only if that parent itself starts at (0, 0).
        rt.Set({0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
        return o;
    }
    static engine::SceneObject& ImageBox(engine::SceneObject& parent, const std::string& name, engine::Rect r) {
        engine::SceneObject& o = Box(parent, name, r);
        o.AddComponent<engine::Image>();
        return o;
    }

    void Tap(engine::Vector2 p, int pointer = engine::kMousePointerId) {
        // Press and release both go in before the single Step, so a tap takes one frame. A test
        // that needs to see the pressed state must inject the two halves itself, with a step
        // between them.
        Events().InjectPointerDown(pointer, p);
        Events().InjectPointerUp(pointer, p);
        runtime.Step();
    }
};

// Records every pointer event it receives as "<event>:<object name>[:<pointer id>]".
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IDropHandler,
                 public engine::IInitializePotentialDragHandler {
public:
    // The log is not owned and must outlive the recorder, because each handler writes through the
    // pointer.
    explicit Recorder(std::vector<std::string>* log, bool withDrag = true) : m_Log(log), m_WithDrag(withDrag) {}
    void OnPointerDown(engine::PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Add("click", e); }
    void OnPointerEnter(engine::PointerEventData& e) override { Add("enter", e); }
    void OnPointerExit(engine::PointerEventData& e) override { Add("exit", e); }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { Add("init", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Add("begin", e); }
    void OnDrag(engine::PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Add("end", e); }
    void OnDrop(engine::PointerEventData& e) override { Add("drop", e); }

private:
    void Add(const char* what, const engine::PointerEventData& e) {
        std::string s = std::string(what) + ":" + Name();
        // Negative ids are left out: pointer 0 pressing an object named "a" logs "down:a:0", while
        // a negative id logs "down:a".
        if (e.pointerId >= 0) s.append(":").append(std::to_string(e.pointerId));
        m_Log->push_back(s);
    }
    std::vector<std::string>* m_Log;
    bool m_WithDrag;
};

// Records only presses and clicks (no drag interfaces), as a plain button would.
class ClickRecorder : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    // Same ownership rule as Recorder: the caller keeps the vector alive.
    explicit ClickRecorder(std::vector<std::string>* log) : m_Log(log) {}
    void OnPointerDown(engine::PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Add("click", e); }

private:
    // Uses the same entry format as Recorder::Add, so both kinds can share one log and be compared
    // in a single expected list.
    void Add(const char* what, const engine::PointerEventData& e) {
        std::string s = std::string(what) + ":" + Name();
        if (e.pointerId >= 0) s.append(":").append(std::to_string(e.pointerId));
        m_Log->push_back(s);
    }
    std::vector<std::string>* m_Log;
};

}  // namespace uitest
