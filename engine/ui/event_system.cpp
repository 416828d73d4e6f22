/*
 * Turns queued pointer, scroll, key and text input into calls on handler interfaces. The Inject
 * methods only append to a queue; an EarlyUpdate hook drains it once per frame through Dispatch,
 * which keeps one PointerEventData per touch or mouse button. Pointer events raycast first, then
 * update hover, then run the press, drag and click steps, so each step reads the hit and the state
 * left by the one before. Keys and text skip raycasting and go to the selected object.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {
// Longest gap between two presses, in unscaled seconds; a gap of exactly this length already
// starts a new count.
constexpr double kDoubleClickSeconds = 0.3;

// Sort order for hits, where true means a lies in front of b. Camera depth and overlay are
// compared only between different modules; sorting layer, sorting order, depth, distance and
// finally index settle the rest.
bool RaycastBefore(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        if (a.eventCamera && b.eventCamera && a.eventCamera->depth != b.eventCamera->depth)
            return a.eventCamera->depth > b.eventCamera->depth;
        if (a.overlay != b.overlay) return a.overlay;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Draw depth is counted from 0 in each canvas walk, so the numbers can only be compared within
    // one module.
    if (a.depth != b.depth && a.module == b.module) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

// Nearest object that is an ancestor of both, where an object counts as its own ancestor. Returns
// null if either argument is null or the two share no tree.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->Parent()) {
        for (SceneObject* y = b; y; y = y->Parent()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}
}  // namespace

namespace {
// Screen point of a UI node: its rect's centre through its canvas's event camera. Other nodes
// fall back to the hub's previous locator.
InputHub::Locator UiLocator(InputHub::Locator fallback) {
    // The previous locator is moved into the lambda, so it lives as long as the new one; when it
    // is empty, a non-UI node has no screen point.
    return [fallback = std::move(fallback)](const SceneObject& node) -> std::optional<Vector2> {
        const auto* rt = ComponentCast<RectTransform>(&node.GetTransform());
        const Canvas* canvas = rt ? Canvas::Of(node) : nullptr;
        if (!rt || !canvas) return fallback ? fallback(node) : std::nullopt;
        const Vector3 centre = rt->TransformPoint(rt->GetRect().center());
        return RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), centre);
    };
}
}  // namespace

EventSystem::EventSystem(Runtime& runtime) : m_Runtime(runtime) {
    // The negative order runs this ahead of EarlyUpdate hooks of order 0, so they see this frame's
    // input already dispatched.
    m_Hook = runtime.AddPhaseHook(FramePhase::EarlyUpdate, [this] { ProcessQueued(); }, -100);
    InputHub& hub = runtime.Service<InputHub>();
    hub.SetSink(this);
    hub.SetLocator(UiLocator(hub.GetLocator()));
}

EventSystem::~EventSystem() {
    m_Runtime.RemovePhaseHook(m_Hook);
    if (InputHub* hub = m_Runtime.FindService<InputHub>()) hub->ReleaseSink(this);
}

// Translates hub events into the same queue that the Inject methods fill, so platform and injected
// input share one path and one order.
void EventSystem::OnPointer(const PointerEvent& event) {
    switch (event.action) {
        case PointerAction::Down: InjectPointerDown(event.pointerId, event.position); break;
        case PointerAction::Move: InjectPointerMove(event.pointerId, event.position); break;
        case PointerAction::Up: InjectPointerUp(event.pointerId, event.position); break;
        case PointerAction::Cancel: InjectPointerCancel(event.pointerId); break;
    }
}

bool EventSystem::WantsTextInput() const {
    const SceneObject* selected = m_Selected.Get();
    return selected && ExecuteEvents::CanHandle<ITextInputHandler>(*selected);
}

EventSystem& EventSystem::Get() { return Runtime::Current().Service<EventSystem>(); }

void EventSystem::InjectPointerDown(int pointerId, Vector2 screen, PointerButton button) {
    m_Queue.push_back({Kind::Down, pointerId, button, screen, 0, false, {}});
}
void EventSystem::InjectPointerMove(int pointerId, Vector2 screen) {
    m_Queue.push_back({Kind::Move, pointerId, PointerButton::Left, screen, 0, false, {}});
}
void EventSystem::InjectPointerUp(int pointerId, Vector2 screen, PointerButton button) {
    m_Queue.push_back({Kind::Up, pointerId, button, screen, 0, false, {}});
}
void EventSystem::InjectPointerCancel(int pointerId) {
    m_Queue.push_back({Kind::Cancel, pointerId, PointerButton::Left, {}, 0, false, {}});
}
void EventSystem::InjectScroll(Vector2 delta, Vector2 screen) {
    Queued q{Kind::Scroll, kMousePointerId, PointerButton::Left, screen, 0, false, {}};
    q.delta = delta;
    m_Queue.push_back(std::move(q));
}
void EventSystem::InjectKey(int keyCode, bool down) {
    m_Queue.push_back({Kind::Key, 0, PointerButton::Left, {}, keyCode, down, {}});
}
void EventSystem::InjectTextInput(const std::string& utf8) {
    m_Queue.push_back({Kind::Text, 0, PointerButton::Left, {}, 0, false, utf8});
}

void EventSystem::AddRaycaster(GraphicRaycaster& r) {
    if (std::find(m_Raycasters.begin(), m_Raycasters.end(), &r) == m_Raycasters.end()) m_Raycasters.push_back(&r);
}
void EventSystem::RemoveRaycaster(GraphicRaycaster& r) { std::erase(m_Raycasters, &r); }

// Hits from all active raycasters, front to back. The list of raycasters is copied first, so one
// being added or removed during a raycast does not disturb the loop.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> results;
    const std::vector<GraphicRaycaster*> raycasters = m_Raycasters;
    for (GraphicRaycaster* r : raycasters) {
        if (r->IsActiveAndEnabled()) r->Raycast(screen, results);
    }
    std::stable_sort(results.begin(), results.end(), RaycastBefore);
    return results;
}

// False for a pointer not seen yet, and also when the hovered object has been destroyed.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    return it != m_Pointers.end() && it->second.pointerEnter.IsAlive();
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    return it == m_Pointers.end() ? nullptr : &it->second;
}

// The new selection is stored before any handler runs, so OnDeselect already sees it. If
// OnDeselect selects something else, the nested call wins and the check before OnSelect keeps the
// outdated object from being told it is selected.
void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (m_Selected == object) return;
    Ref<SceneObject> previous = m_Selected;
    m_Selected = object;
    ExecuteEvents::Execute<IDeselectHandler>(previous.Get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    if (m_Selected == object) ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Finds or creates the record for a pointer. Records persist between events, which is how
// lastPress and clickTime reach the next press; the button is set only on creation.
PointerEventData& EventSystem::Data(int key, PointerButton button) {
    auto [it, added] = m_Pointers.try_emplace(key);
    if (added) {
        it->second.pointerId = key;
        it->second.button = button;
    }
    return it->second;
}

// With multi-touch off, the first finger to go down owns input until it lifts. If finger 3 is
// down, finger 5 is refused; once 3 lifts, moves of 5 are still refused, because only a new press
// can claim ownership. Negative ids are the mouse and always pass.
bool EventSystem::AcceptsTouch(int pointerId, bool down) {
    if (pointerId < 0 || GetScreen().MultiTouchEnabled()) return true;
    if (m_PrimaryTouch < 0 && down) m_PrimaryTouch = pointerId;
    return pointerId == m_PrimaryTouch;
}

void EventSystem::ProcessQueued() {
    // Must run even when the queue is empty, so that the per-frame input state still advances.
    m_Input.BeginFrame();
    // Handlers may inject more input; it waits for the next frame.
    if (m_Queue.empty()) return;
    std::vector<Queued> queue;
    queue.swap(m_Queue);
    for (const Queued& q : queue) {
        if (q.kind == Kind::Scroll) {
            m_Input.Scrolled(q.delta);
            PointerEventData& e = Data(kMousePointerId, PointerButton::Left);
            e.position = q.position;
            e.scrollDelta = q.delta;
            Raycast(e);
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject.Get(),
                                                            [&](IScrollHandler& h) { h.OnScroll(e); });
            // Cleared after the handlers so that later events on this shared left-button record do
            // not carry an old scroll.
            e.scrollDelta = {};
            continue;
        }
        Dispatch(q);
    }
}

void EventSystem::Dispatch(const Queued& q) {
    switch (q.kind) {
        case Kind::Key: {
            m_Input.KeyChanged(q.keyCode, q.down);
            // A key release updates the input state only; the selected object hears just presses.
            if (q.down) {
                ExecuteEvents::Execute<ITextInputHandler>(m_Selected.Get(),
                                                          [&](ITextInputHandler& h) { h.OnKeyDown(q.keyCode); });
            }
            return;
        }
        case Kind::Text:
            ExecuteEvents::Execute<ITextInputHandler>(m_Selected.Get(), [&](ITextInputHandler& h) { h.OnTextInput(q.text); });
            return;
        default: break;
    }

    const bool mouse = q.pointerId < 0;
    // A refused finger is dropped here, before m_Input records it, so polled touches and UI events
    // agree.
    if (!AcceptsTouch(q.pointerId, q.kind == Kind::Down)) return;
    if (mouse) m_Input.MouseMoved(q.position);
    if (q.kind == Kind::Move) {
        if (mouse) {
            // Every mouse button's pointer shares the position; hover runs on the left button's.
            for (int b = 0; b < 3; ++b) {
                PointerEventData& e = Data(kMousePointerId - b, static_cast<PointerButton>(b));
                // Unpressed right and middle buttons only record the position; running them
                // through ProcessMove would send hover events again for the same motion.
                if (b == 0 || e.pressed) ProcessMove(e, q.position);
                else e.position = q.position;
            }
        } else {
            m_Input.TouchChanged(q.pointerId, q.position, TouchPhase::Moved);
            auto it = m_Pointers.find(q.pointerId);
            // A finger that is not pressed has nothing to drag or hover, so its move goes no
            // further than m_Input.
            if (it != m_Pointers.end() && it->second.pressed) ProcessMove(it->second, q.position);
        }
        return;
    }

    // Each mouse button gets its own key, counting down from kMousePointerId, so presses and drags
    // of different buttons do not mix.
    const int key = mouse ? kMousePointerId - static_cast<int>(q.button) : q.pointerId;
    PointerEventData& e = Data(key, q.button);
    switch (q.kind) {
        case Kind::Down:
            if (mouse) m_Input.ButtonChanged(static_cast<int>(q.button), true);
            else m_Input.TouchChanged(q.pointerId, q.position, TouchPhase::Began);
            // A second press without a release first ends the old one as cancelled, so it gets its
            // up and end-drag calls but no click or drop.
            if (e.pressed) ProcessUp(e, true);
            e.delta = {};
            e.position = q.position;
            ProcessDown(e);
            break;
        case Kind::Up:
            if (mouse) m_Input.ButtonChanged(static_cast<int>(q.button), false);
            else m_Input.TouchChanged(q.pointerId, q.position, TouchPhase::Ended);
            if (!e.pressed) break;
            // A release at a new position is played as a final move first, so the drag and the
            // raycast are current before the click test in ProcessUp.
            if (q.position != e.position) ProcessMove(e, q.position);
            ProcessUp(e, false);
            break;
        case Kind::Cancel:
            // A cancel carries no position, so the last known one is reported.
            if (!mouse) m_Input.TouchChanged(q.pointerId, e.position, TouchPhase::Canceled);
            if (e.pressed) ProcessUp(e, true);
            break;
        default: break;
    }
    // Up and Cancel free the ownership taken in AcceptsTouch; moves have returned above.
    if (!mouse && q.kind != Kind::Down && q.pointerId == m_PrimaryTouch) m_PrimaryTouch = -1;
}

void EventSystem::Raycast(PointerEventData& e) {
    const std::vector<RaycastResult> results = RaycastAll(e.position);
    e.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    // Even a miss keeps the screen position, so handlers can still read where the pointer was.
    if (results.empty()) e.pointerCurrentRaycast.screenPosition = e.position;
}

// Sends exit and enter calls for the difference between the old and new hover chains. Going from
// A/B/C to A/D exits C and B, then enters D; the common ancestor A hears nothing. A null newEnter
// exits the whole chain.
void EventSystem::UpdateHover(PointerEventData& e, SceneObject* newEnter) {
    // A hovered object destroyed meanwhile leaves the chain; its nearest live ancestor in the
    // chain is what the pointer still hovers.
    if (!e.pointerEnter && !e.hovered.empty()) {
        std::erase_if(e.hovered, [](const Ref<SceneObject>& h) { return !h; });
        auto depth = [](const SceneObject* o) {
            int d = 0;
            for (; o; o = o->Parent()) ++d;
            return d;
        };
        for (const auto& h : e.hovered) {
            // The deepest survivor becomes the hovered object, since the exit walk below starts
            // there and climbs.
            if (!e.pointerEnter || depth(h.Get()) > depth(e.pointerEnter.Get())) e.pointerEnter = h;
        }
    }
    auto exitAll = [&] {
        // Handlers run over a copy after the list is cleared, so a handler that changes the hover
        // state cannot break the loop.
        const auto hovered = e.hovered;
        e.hovered.clear();
        for (const auto& h : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        }
    };
    if (!newEnter || !e.pointerEnter) {
        exitAll();
        if (!newEnter) {
            e.pointerEnter.Reset();
            return;
        }
    }
    if (e.pointerEnter == newEnter) return;
    SceneObject* common = CommonRoot(e.pointerEnter.Get(), newEnter);
    for (SceneObject* t = e.pointerEnter.Get(); t && t != common; t = t->Parent()) {
        // A handler may destroy t. The Ref then reads as null and the walk stops instead of
        // following a dead object's parent.
        Ref<SceneObject> keep(t);
        ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        std::erase(e.hovered, keep);
        if (!keep) break;
    }
    // Changed only after the exit calls, so OnPointerExit still sees the old object here.
    e.pointerEnter = newEnter;
    for (SceneObject* t = newEnter; t && t != common; t = t->Parent()) {
        Ref<SceneObject> keep(t);
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        if (!keep) break;
        e.hovered.push_back(keep);
    }
}

// Starts a press: resets the press state, raycasts, updates hover and selection, then fixes which
// objects will receive the up, click and drag calls.
void EventSystem::ProcessDown(PointerEventData& e) {
    e.pressed = true;
    e.eligibleForClick = true;
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.used = false;
    Raycast(e);
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    Ref<SceneObject> hit = e.pointerCurrentRaycast.gameObject;
    UpdateHover(e, hit.Get());

    // A press elsewhere than on the selected object's select handler drops the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit.Get()) != m_Selected.Get()) SetSelectedGameObject(nullptr);

    // The press belongs to the object that took OnPointerDown or, failing that, to the nearest
    // click handler. ProcessUp clicks only if the release finds this same object.
    Ref<SceneObject> pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    const double now = m_Runtime.Clocks().unscaledTime;
    // Each gap is measured from the previous press: presses on one object at 1.0, 1.2 and 1.4 s
    // count 1, 2, 3, and one at 1.8 s starts again at 1.
    if (pressed && pressed == e.lastPress && now - e.clickTime < kDoubleClickSeconds) ++e.clickCount;
    else e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = pressed;
    e.rawPointerPress = hit;
    // The drag target is found separately and may be an ancestor of the pressed object, as with a
    // button inside a scrolling list.
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.Get());
    // A handler can clear useDragThreshold here to start dragging on the first movement; it was
    // set back to true above.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        e.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::ProcessMove(PointerEventData& e, Vector2 position) {
    e.delta = position - e.position;
    e.position = position;
    e.used = false;
    Raycast(e);
    UpdateHover(e, e.pointerCurrentRaycast.gameObject.Get());
    if (e.IsPointerMoving()) {
        // Copied because a move handler may change the hover chain.
        const auto hovered = e.hovered;
        for (const auto& h : hovered) {
            ExecuteEvents::Execute<IPointerMoveHandler>(h.Get(), [&](IPointerMoveHandler& x) { x.OnPointerMove(e); });
        }
    }
    if (!e.pressed || !e.pointerDrag || !e.IsPointerMoving()) return;
    if (!e.dragging) {
        const Vector2 d = e.pressPosition - e.position;
        const float t = static_cast<float>(pixelDragThreshold);
        // Squared lengths avoid a root. With a threshold of 10, an offset of (6, 7) gives 85 < 100
        // and waits, while (6, 8) gives 100 and starts the drag.
        if (e.useDragThreshold && Vector2::Dot(d, d) < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    // When another object takes over the drag, the pressed one gets its up call now and loses the
    // click. If both are the same object, the press stays and a release over it still clicks.
    if (e.pointerPress && e.pointerPress != e.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress.Reset();
        e.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// Ends a press in a fixed order: up, then click or drop, then end drag. Cancelling skips only the
// middle step, so a handler that saw a press or drag begin can still finish it.
void EventSystem::ProcessUp(PointerEventData& e, bool cancelled) {
    e.used = false;
    ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // No new raycast is made; the hit is the one from the last press or move.
    SceneObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (!cancelled && e.pointerPress && e.pointerPress == clickHandler && e.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(e.pointerPress.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    } else if (!cancelled && e.pointerDrag && e.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
    }
    e.eligibleForClick = false;
    // Remembered for the repeat-click test in ProcessDown; a press given up to a drag is already
    // null and leaves the older value.
    if (e.pointerPress) e.lastPress = e.pointerPress;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
    e.pressed = false;
    // The dragging flag and pointerDrag are cleared only after this call, so OnEndDrag can still
    // read both.
    if (e.pointerDrag && e.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    e.dragging = false;
    e.pointerDrag.Reset();
    // A lifted finger hovers nothing.
    if (e.pointerId >= 0) UpdateHover(e, nullptr);
}

}  // namespace engine
