/*
 * Counts a label's number up or down to a target over a set time. SetTargetValue arms the count,
 * and Update then adds a whole-number share of the difference each frame and redraws the label.
 * The shares rarely add up exactly, so the final assignment of the target is what makes the result
 * right.
 */
#include "framework/ui/anim/number_update_anim.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace fw {

const engine::TypeInfo& NumberUpdateAnim::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<NumberUpdateAnim>("NumberUpdateAnim", &engine::Behaviour::StaticType())
            .Field("m_ShowNumberLabel", &NumberUpdateAnim::m_ShowNumberLabel);
    return info;
}

void NumberUpdateAnim::Awake() {
    if (!m_ShowNumberLabel) m_ShowNumberLabel = Owner().GetComponent<engine::Text>();
}

void NumberUpdateAnim::Show() {
    if (engine::Text* label = m_ShowNumberLabel.Get()) label->SetText(m_Unit + std::to_string(m_Number));
}

void NumberUpdateAnim::InitLabel(long long number, std::string unit) {
    m_Number = number;
    m_Unit = std::move(unit);
    Show();
}

void NumberUpdateAnim::SetTargetValue(long long num, float dur) {
    if (num == m_Number) return;
    m_TargetNumber = num;
    // A new target during a count keeps the old step, duration and elapsed time, so the number
    // jumps to the new target at the end.
    if (m_IsChange) return;
    m_Duration = dur;
    m_StepValue = m_TargetNumber - m_Number;
    m_Passtime = 0;
    m_IsChange = true;
}

void NumberUpdateAnim::Update() {
    if (!m_IsChange) return;
    const float dt = engine::Time::DeltaTime();
    const double ratio = dt > 0 ? static_cast<double>(m_Duration) / dt : 0.0;
    m_StepCount = std::isfinite(ratio) ? static_cast<long long>(ratio) : 0;
    // A step of 100 over 1 s at 0.25 s frames adds 25 a frame; a step of 10 at 0.0625 s frames
    // gives 10 / 16 = 0, so the label stands still until the end.
    m_Number += m_StepCount != 0 ? m_StepValue / m_StepCount : 0;
    Show();
    m_Passtime += dt;
    if (m_Passtime >= m_Duration) {
        m_Number = m_TargetNumber;
        Show();
        m_Passtime = 0;
        m_IsChange = false;
    }
}

}  // namespace fw
