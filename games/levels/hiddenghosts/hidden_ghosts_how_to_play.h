#pragma once
// HiddenGhostsHowToPlay: the help page's demonstration of hidden ghosts, a timeline (from the
// template "HowToPlay_HiddenGhosts") that shows ghosts on a small board, covers them and taps
// where they were. Main thread only.

#include "hub/base/timeline_how_to_play.h"

namespace games::hiddenghosts {

class HiddenGhostsHowToPlay : public hub::TimelineHowToPlay {
    TOVEX_COMPONENT_TYPE()
};

}  // namespace games::hiddenghosts
