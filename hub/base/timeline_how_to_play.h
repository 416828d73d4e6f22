#pragma once
// TimelineHowToPlay: a how-to-play demonstration that is one authored timeline. Playing it plays
// the timeline from the start; when the timeline stops it calls OnPlayComplete (when set). The
// replay button goes to `content`'s world position. A game's demonstration derives from it for its
// own type name. Main thread only.

#include "engine/anim/timeline.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "hub/base/base_how_to_play.h"

namespace hub {

class TimelineHowToPlay : public BaseHowToPlay {
    TOVEX_COMPONENT_TYPE()

public:
    TimelineHowToPlay() = default;

    engine::Ref<engine::Timeline> _timeline;     // part of the template, not owned
    engine::Ref<engine::RectTransform> content;  // where the replay button goes

    void PlayHowToPlay() override;
    engine::Vector3 GetHowToPlayPosition() override;

protected:
    void Start() override;

private:
    void OnTimelineStopped(engine::Timeline& timeline);
};

}  // namespace hub
