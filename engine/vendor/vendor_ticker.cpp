/*
 * Ticks whichever SDK set is installed at each EarlyUpdate, looking it up anew per frame, and
 * removes its hook when destroyed.
 */
#include "engine/vendor/vendor_ticker.h"

#include "engine/vendor/vendor_sdks.h"

namespace engine::vendor {

VendorTicker::VendorTicker(Runtime& runtime)
    : m_Runtime(runtime),
      m_Hook(runtime.AddPhaseHook(FramePhase::EarlyUpdate,
                                  [&runtime] { Sdks().Tick(runtime.Clocks().unscaledDeltaTime); })) {}

VendorTicker::~VendorTicker() {
    m_Runtime.RemovePhaseHook(m_Hook);
}

}  // namespace engine::vendor
