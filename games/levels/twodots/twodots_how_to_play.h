#pragma once
// TwodotsHowToPlay: the help page's demonstration of two dots, a timeline (from the template
// "HowToPlay_TwoDots") in which a finger joins two pairs of dots around each other inside an
// outline. Main thread only.

#include "hub/base/timeline_how_to_play.h"

namespace games::twodots {

class TwodotsHowToPlay : public hub::TimelineHowToPlay {
    TOVEX_COMPONENT_TYPE()
};

}  // namespace games::twodots
