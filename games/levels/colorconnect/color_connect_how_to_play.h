#pragma once
// ColorConnectHowToPlay: the help page's demonstration of colour connect, a timeline (from the
// template "HowToPlay_ColorConnect") that draws two paths from dot to dot until the small board is
// covered. Main thread only.

#include "hub/base/timeline_how_to_play.h"

namespace games::colorconnect {

class ColorConnectHowToPlay : public hub::TimelineHowToPlay {
    TOVEX_COMPONENT_TYPE()
};

}  // namespace games::colorconnect
