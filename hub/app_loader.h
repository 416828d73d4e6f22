#pragma once
// The loader component of the first scene: when it is created it starts the application manager,
// the only place where start-up begins.

#include "engine/core/component.h"

namespace hub {

class AppLoader : public engine::Behaviour {
public:
    AppLoader() : engine::Behaviour(engine::kHookNone) {}

protected:
    void Awake() override;
};

}  // namespace hub
