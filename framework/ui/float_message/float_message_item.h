#pragma once
// FloatMessageItem: one rising message (a text over a background). The background grows with a
// text taller than the one the item was made with.

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace fw {

struct FloatMsg {
    std::string m_Message;
    const std::string& message() const { return m_Message; }
};

class FloatMessageItem : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    FloatMessageItem() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::RectTransform> m_Bg;

    // Shows the text; a text taller than the start height makes the background
    // h - m_StartTextHeight + m_BgStartHeight high (current anchors). Nothing for null.
    void SetFloatMsg(const FloatMsg* msg);

    float startTextHeight() const { return m_StartTextHeight; }
    float bgStartHeight() const { return m_BgStartHeight; }

protected:
    void Awake() override;

private:
    float m_StartTextHeight = 0;
    float m_BgStartHeight = 0;
};

}  // namespace fw
