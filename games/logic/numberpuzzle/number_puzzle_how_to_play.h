#pragma once
// NumberPuzzleHowToPlay: the help page's demonstration of the number puzzle, a timeline (from the
// template "HowToPlay_NumberPuzzle") in which a finger taps the tiles of a small board until they
// slide home. Its captions follow the language, so one template serves every language. Main
// thread only.

#include "hub/base/timeline_how_to_play.h"

namespace games::numberpuzzle {

class NumberPuzzleHowToPlay : public hub::TimelineHowToPlay {
    TOVEX_COMPONENT_TYPE()
};

}  // namespace games::numberpuzzle
