#pragma once
// TextCountChanger: a number label that pops (scale to 1.2 over 0.3 s, back to 1 over 0.2 s) when
// the number changes from a positive one.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "engine/ui/text.h"

namespace fw {

class TextCountChanger : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    TextCountChanger() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Text> m_Label;

    // Shows `count`; pops when `anim` is set and the previous count was above 0.
    void SetCount(int count, bool anim);
    int count() const { return m_Count; }
    bool IsPopping() const { return m_Tweener.IsActive(); }

private:
    void Pop();

    int m_Count = -1;
    engine::Sequence m_Tweener;  // the running pop, or none
};

}  // namespace fw
