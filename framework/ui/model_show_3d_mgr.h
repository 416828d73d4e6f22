#pragma once
// ModelShow3DMgr: holds the preview cameras under its object, m_OffsetX world units apart along
// x, on the model-show layer 9, so that each camera sees only its own model. The counter starts
// again whenever a single camera is left.
#include "engine/core/math.h"
#include "framework/runtime/hosted_singleton.h"

namespace fw {

class ModelShow3D;

class ModelShow3DMgr : public THostedSingleton<ModelShow3DMgr> {
public:
    static constexpr THostedSingletonName kHostedSingletonName{"[App]/ModelShow3DMgr"};
    static constexpr int kModelShowLayer = 9;

    ModelShow3DMgr() : THostedSingleton(engine::kHookNone) {}

    int m_OffsetX = 100;

    // Takes the show's camera under this object at the next free position.
    void AddModelShow(ModelShow3D& show);
    engine::Vector3 RequestNextPosition();

private:
    int m_NextCount = 0;
};

}  // namespace fw
