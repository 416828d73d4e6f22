/*
 * Compares one axis of a sampled position with a threshold that moves forward by whatever the
 * callback returns. Init has to supply the getter before Update does anything.
 */
#include "framework/helpers/position_trigger.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace fw {

namespace {

float& Axis(engine::Vector3& v, int index) {
    switch (index) {
        case 0: return v.x;
        case 1: return v.y;
        case 2: return v.z;
        default: throw std::out_of_range("Invalid Vector3 index!");
    }
}

}  // namespace

void PositionTrigger::Init(engine::Vector3 initTriggerPos, TargetPositionGetter positionGetter, OnTriggerActive callBack,
                           DirMode dirMode) {
    m_TriggerPosition = initTriggerPos;
    m_PositionGetter = std::move(positionGetter);
    m_OnTriggerActive = std::move(callBack);
    m_DirMode = dirMode;
    INDEX = static_cast<int>(dirMode);
}

void PositionTrigger::Update() {
    if (!m_PositionGetter) return;
    const engine::Vector3 position = m_PositionGetter();
    // One sample can fire several times: with the threshold at 10, a position of 25 and offsets of
    // 10, it fires at 10 and 20 and stops with the threshold at 30.
    while (IsPassTrigger(position)) {
        const float offset = m_OnTriggerActive ? m_OnTriggerActive() : 0.0f;
        // Written as a negation so that NaN is refused too; a missing callback counts as 0 and
        // ends here.
        if (!(offset > 0)) {
            engine::log::Error("PositionTrigger: the callback returned offset {}; it must be positive", offset);
            return;
        }
        AddTriggerOffset(offset);
    }
}

void PositionTrigger::AddTriggerOffset(float value) { Axis(m_TriggerPosition, INDEX) += value; }

bool PositionTrigger::IsPassTrigger(engine::Vector3 targetPosition) const {
    // A copy, because Axis needs a non-const reference and this method is const.
    engine::Vector3 threshold = m_TriggerPosition;
    return Axis(targetPosition, INDEX) >= Axis(threshold, INDEX);
}

}  // namespace fw
