#pragma once
// PositionTrigger: fires a callback each time a tracked position reaches a threshold along one
// axis; the callback returns how far the threshold moves on. Main thread only.

#include <functional>

#include "engine/core/math.h"

namespace fw {

class PositionTrigger {
public:
    enum class DirMode { X = 0, Y = 1, Z = 2 };
    using TargetPositionGetter = std::function<engine::Vector3()>;
    // The offset (units along the axis) by which the threshold moves after a firing.
    using OnTriggerActive = std::function<float()>;

    void Init(engine::Vector3 initTriggerPos, TargetPositionGetter positionGetter, OnTriggerActive callBack, DirMode dirMode);
    // Reads the position once and fires while it is at or past the threshold. An offset that is
    // not positive would never pass the position: that firing ends the update with an error.
    void Update();
    // Moves the threshold on the axis; throws std::out_of_range "Invalid Vector3 index!" for an
    // axis other than 0, 1 or 2.
    void AddTriggerOffset(float value);
    bool IsPassTrigger(engine::Vector3 targetPosition) const;

    engine::Vector3 triggerPosition() const { return m_TriggerPosition; }

private:
    engine::Vector3 m_TriggerPosition{};
    DirMode m_DirMode = DirMode::X;
    int INDEX = 0;
    TargetPositionGetter m_PositionGetter;
    OnTriggerActive m_OnTriggerActive;
};

}  // namespace fw
