#pragma once
// Drives the installed SDK stand-ins from the frame loop: a runtime service whose EarlyUpdate hook
// calls Sdks().Tick with the frame's unscaled delta, so callbacks delivered on the caller's thread
// reach their handlers before the frame's updates. Start-up asks for it once
// (runtime.Service<vendor::VendorTicker>()); it lives as long as the runtime.

#include "engine/core/runtime.h"

namespace engine::vendor {

class VendorTicker : public RuntimeService {
public:
    explicit VendorTicker(Runtime& runtime);
    ~VendorTicker() override;

private:
    Runtime& m_Runtime;
    int m_Hook;
};

}  // namespace engine::vendor
