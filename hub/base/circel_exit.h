#pragma once
// CircelExit: the hold-to-exit control. Held for more than 300 ms of wall-clock time it fires
// OnExit once, while its ring turns from 180 to -90 degrees with the hold; releasing or leaving
// earlier fires nothing and turns the ring back (the shortest way, in 0.1 s). Main thread only.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/event_handlers.h"

namespace hub {

class CircelExit : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerMoveHandler,
                   public engine::IDragHandler,
                   public engine::IPointerExitHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr std::int64_t kHoldMillis = 300;

    CircelExit() : engine::Behaviour(engine::kHookUpdate) {}

    // The ring that turns; not owned (part of the control's layout).
    engine::Ref<engine::Transform> circle;
    // Every handler, in the order added, once per completed hold.
    engine::ListenerList<> OnExit;

    void Init() {}
    // Turns the ring back while held; the hold itself goes on.
    void Cancel();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerMove(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}

    bool Touched() const { return _touched; }

protected:
    void Update() override;

private:
    void Release();
    void TurnBack();
    static std::int64_t NowMillis();

    bool _touched = false;
    std::int64_t _time = 0;  // wall-clock milliseconds since 1970 UTC when the hold began
};

}  // namespace hub
