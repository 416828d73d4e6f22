/*
 * Ties a how-to-play demonstration to one timeline: Start subscribes to its stop signal,
 * PlayHowToPlay runs it, and the stop is passed on through OnPlayComplete. Without a bound
 * timeline nothing plays and no completion is reported from here.
 */
#include "hub/base/timeline_how_to_play.h"

namespace hub {

const engine::TypeInfo& TimelineHowToPlay::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<TimelineHowToPlay>("TimelineHowToPlay", &BaseHowToPlay::StaticType())
            .Field("_timeline", &TimelineHowToPlay::_timeline)
            .Field("content", &TimelineHowToPlay::content);
    return info;
}

void TimelineHowToPlay::Start() {
    if (engine::Timeline* timeline = _timeline.Get()) {
        // AddUnique keeps a single subscription, so one stop gives one OnPlayComplete.
        timeline->OnStopped().AddUnique(engine::BindDelegate<void(engine::Timeline&)>(this, &TimelineHowToPlay::OnTimelineStopped));
    }
}

void TimelineHowToPlay::OnTimelineStopped(engine::Timeline& /*timeline*/) {
    if (OnPlayComplete) OnPlayComplete();
}

void TimelineHowToPlay::PlayHowToPlay() {
    BaseHowToPlay::PlayHowToPlay();
    if (engine::Timeline* timeline = _timeline.Get()) timeline->Play();
}

engine::Vector3 TimelineHowToPlay::GetHowToPlayPosition() {
    // Without content the base class decides the position.
    return content ? content->Position() : BaseHowToPlay::GetHowToPlayPosition();
}

}  // namespace hub
