/*
 * Connects a timeline to the help page: Start subscribes to its stop, PlayHowToPlay runs it, and
 * the stop is passed on through OnPlayComplete. Without a timeline nothing is subscribed or
 * played, so this class reports no completion.
 */
#include "games/words/wordsearch/word_search_how_to_play.h"

namespace games::wordsearch {

const engine::TypeInfo& WordSearchHowToPlay::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<WordSearchHowToPlay>("WordSearchHowToPlay", &hub::BaseHowToPlay::StaticType())
            .Field("_timeline", &WordSearchHowToPlay::_timeline)
            .Field("content", &WordSearchHowToPlay::content);
    return info;
}

void WordSearchHowToPlay::Start() {
    if (engine::Timeline* timeline = _timeline.Get()) {
        timeline->OnStopped().AddUnique(engine::BindDelegate<void(engine::Timeline&)>(this, &WordSearchHowToPlay::OnTimelineStopped));
    }
}

void WordSearchHowToPlay::OnTimelineStopped(engine::Timeline& /*timeline*/) {
    if (OnPlayComplete) OnPlayComplete();
}

void WordSearchHowToPlay::PlayHowToPlay() {
    // The base class's own part comes first, and it runs even when there is no timeline to play.
    hub::BaseHowToPlay::PlayHowToPlay();
    if (engine::Timeline* timeline = _timeline.Get()) timeline->Play();
}

engine::Vector3 WordSearchHowToPlay::GetHowToPlayPosition() {
    // Without `content` the base class decides the position.
    return content ? content->Position() : hub::BaseHowToPlay::GetHowToPlayPosition();
}

}  // namespace games::wordsearch
