#pragma once
// DrawOneLineHowToPlay: the help page's demonstration of draw in one line, a timeline (from the
// template "HowToPlay_DrawOneLine") in which a finger traces a small house in one stroke, edge by
// edge in yellow, until the whole figure turns green. Main thread only.

#include "hub/base/timeline_how_to_play.h"

namespace games::drawoneline {

class DrawOneLineHowToPlay : public hub::TimelineHowToPlay {
    TOVEX_COMPONENT_TYPE()
};

}  // namespace games::drawoneline
