#pragma once
// BlockEncourage: the banner that cheers a streak or a combo over the block puzzle board: a
// coloured plate with a label, as wide as the text needs (at least 500 units), popping in over
// 0.2 s and out again after 0.8 s. Main thread only.

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/base/ui_component_base.h"

namespace games::block {

class BlockEncourage : public hub::UIComponentBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kMinWidth = 500, kPadding = 100, kHeight = 140;
    static constexpr float kPopSeconds = 0.2f, kStaySeconds = 0.8f;

    BlockEncourage() = default;

    // Parts of the banner (its template's; not owned).
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> background;
    engine::Ref<fw::MyTMP> text;

    // Hidden until shown.
    void Init(int order);
    // The label's preferred width for `value` plus 100, at least 500 (the label keeps the text).
    float GetPreferredWidth(const std::string& value);
    void ShowEncourage(const std::string& value, engine::Color color);
    bool Shown() const;
    std::string Text() const;

private:
    int _order = 0;
};

}  // namespace games::block
