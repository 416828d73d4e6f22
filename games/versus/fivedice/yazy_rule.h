#pragma once
// YazyRule: the explanation view of the five-dice categories: one fading group per score row
// (its title and text), shown one at a time over a backdrop. ShowRule fades in the row's group
// over 0.5 s; a tap anywhere on the view hides it. The component sits on the view's root. When the view becomes active its texts take
// size 36 in Spanish and Portuguese and 47 otherwise. Main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/all_language.h"
#include "framework/ui/widgets/my_tmp.h"

namespace games::fivedice {

class YazyRule : public engine::Behaviour, public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr int kSmallFont = 36;  // Spanish and Portuguese
    static constexpr int kFont = 47;

    YazyRule() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::RectTransform> content;              // the view's root (shown or hidden)
    std::vector<engine::Ref<engine::CanvasGroup>> groups;    // one per row, in row order
    std::vector<engine::Ref<fw::MyTMP>> texts;               // the explanation texts

    static int FontSizeFor(fw::AllLanguage language);

    void ShowRule(int index);
    void Hide();
    bool IsShown() const;
    // The row shown, -1 when hidden.
    int Shown() const { return IsShown() ? _index : -1; }

    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    void ApplyFontSize();

    int _index = -1;
};

}  // namespace games::fivedice
