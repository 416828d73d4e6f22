#pragma once
// A label that counts to a target number over a duration (scaled seconds), showing unit + number.

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace fw {

class NumberUpdateAnim : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    NumberUpdateAnim() : engine::Behaviour(engine::kHookUpdate) {}

    // The label; the text on this object when unset.
    engine::Ref<engine::Text> m_ShowNumberLabel;

    // Stores both and shows unit followed by number.
    void InitLabel(long long number, std::string unit);
    // Nothing when `num` is the shown number; while counting only the target changes; else counts
    // from the shown number to `num` over `dur` seconds.
    void SetTargetValue(long long num, float dur);

    long long number() const { return m_Number; }
    bool isChange() const { return m_IsChange; }

protected:
    void Awake() override;
    // Each frame while counting: the number grows by step value / trunc(duration / frame time) in
    // whole-number division (0 steps add nothing); once the duration has passed it is the target.
    void Update() override;

private:
    void Show();

    long long m_Number = 0;
    long long m_TargetNumber = 0;
    long long m_StepValue = 0;
    bool m_IsChange = false;
    float m_Duration = 0;
    float m_Passtime = 0;
    long long m_StepCount = 0;
    std::string m_Unit;
};

}  // namespace fw
