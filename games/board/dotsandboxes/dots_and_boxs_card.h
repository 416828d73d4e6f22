#pragma once
// DotsAndBoxsCard: one box of the dots-and-boxes board. It keeps its four lines in the box's
// order (bottom, top, left, right; two neighbouring boxes share the line between them) and, once
// scored, shows its image in the scorer's colour, growing from nothing in 0.2 s. Pooled: InitCard
// and Reset make it empty again. Main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "games/board/dotsandboxes/dots_and_boxs_line.h"

namespace games::dotsandboxes {

class DotsAndBoxsCard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kShowSeconds = 0.2f;

    DotsAndBoxsCard() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Image> card;  // shown in the scorer's colour (template node, not owned)

    // Empty, without lines, image hidden.
    void InitCard(int x, int y);
    // Empty again, keeping its lines.
    void Reset();
    void AddLine(DotsAndBoxsLine& line);
    // Scored: the image grows in, in `colour`.
    void ShowCard(engine::Color colour);

    bool IsFull() const { return _full; }
    // Its lines in the box's order (the rules count them: DotsAndBoxsGame).
    const std::vector<engine::Ref<DotsAndBoxsLine>>& Lines() const { return _lines; }

private:
    void HideImage();

    bool _full = false;
    std::vector<engine::Ref<DotsAndBoxsLine>> _lines;
};

}  // namespace games::dotsandboxes
