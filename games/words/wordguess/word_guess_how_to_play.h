#pragma once
// WordGuessHowToPlay: the help page's demonstration of the word game, a timeline of its template
// ("HowToPlay_WordGuess", "_ES", "_PT") that types a guess, reveals its colours and then the
// answer. Main thread only.

#include "hub/base/timeline_how_to_play.h"

namespace games::wordguess {

class WordGuessHowToPlay : public hub::TimelineHowToPlay {
    TOVEX_COMPONENT_TYPE()
};

}  // namespace games::wordguess
