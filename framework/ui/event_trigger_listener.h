#pragma once
// EventTriggerListener: a per-object relay turning the UI toolkit's pointer, drag and selection
// callbacks into optional delegates that receive the object. With _Animation a press tweens the
// local scale to 1.2 times the scale taken at creation over 0.2 s, and a release back.
// The toolkit raises no update-select, move, submit or cancel events: those delegates are kept
// for callers but only fire when something calls them.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/ui/event_handlers.h"

namespace fw {

class EventTriggerListener : public engine::Behaviour,
                             public engine::IPointerClickHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerUpHandler,
                             public engine::ISelectHandler,
                             public engine::IDeselectHandler,
                             public engine::IDragHandler,
                             public engine::IDropHandler,
                             public engine::IScrollHandler,
                             public engine::IInitializePotentialDragHandler,
                             public engine::IBeginDragHandler,
                             public engine::IEndDragHandler {
    TOVEX_COMPONENT_TYPE()

public:
    using VoidDelegate = std::function<void(engine::SceneObject&)>;
    static constexpr float kPressScale = 1.2f;
    static constexpr float kPressSeconds = 0.2f;

    EventTriggerListener() : engine::Behaviour(engine::kHookNone) {}

    // The object's listener, added when missing. A button on the object gets white at half
    // opacity as its pressed colour. An existing listener keeps its flags.
    static EventTriggerListener& Get(engine::SceneObject& object, bool Animation = true, bool Sound = true);
    static void Remove(engine::SceneObject& object, bool Animation = true);

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onDrag, onDrop, onDeselect, onScroll,
        onMove, onInitializePotentialDrag, onBeginDrag, onEndDrag, onSubmit, onCancel;
    bool _Animation = false;
    bool Sound = false;  // recorded only
    engine::Vector3 _vector3{1, 1, 1};

    void OnPointerClick(engine::PointerEventData&) override { Fire(onClick); }
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerEnter(engine::PointerEventData&) override { Fire(onEnter); }
    void OnPointerExit(engine::PointerEventData&) override { Fire(onExit); }
    void OnPointerUp(engine::PointerEventData&) override;
    void OnSelect() override { Fire(onSelect); }
    void OnDeselect() override { Fire(onDeselect); }
    void OnDrag(engine::PointerEventData&) override { Fire(onDrag); }
    void OnDrop(engine::PointerEventData&) override { Fire(onDrop); }
    void OnScroll(engine::PointerEventData&) override { Fire(onScroll); }
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Fire(onInitializePotentialDrag); }
    void OnBeginDrag(engine::PointerEventData&) override { Fire(onBeginDrag); }
    void OnEndDrag(engine::PointerEventData&) override { Fire(onEndDrag); }

protected:
    void Awake() override { _vector3 = GetTransform().LocalScale(); }

private:
    void Fire(const VoidDelegate& d) {
        if (d) d(Owner());
    }
};

}  // namespace fw
