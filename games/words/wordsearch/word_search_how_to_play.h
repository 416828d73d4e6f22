#pragma once
// WordSearchHowToPlay: the help page's demonstration of word search, a timeline (from the
// template) that drags a finger along a word and draws its stroke. When the timeline stops the
// component calls the help page's OnPlayComplete; the replay button goes to `content`. Main thread.

#include "engine/anim/timeline.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "hub/base/base_how_to_play.h"

namespace games::wordsearch {

class WordSearchHowToPlay : public hub::BaseHowToPlay {
    TOVEX_COMPONENT_TYPE()

public:
    WordSearchHowToPlay() = default;

    engine::Ref<engine::Timeline> _timeline;      // part of the template, not owned
    engine::Ref<engine::RectTransform> content;  // where the replay button goes

    void PlayHowToPlay() override;
    engine::Vector3 GetHowToPlayPosition() override;

protected:
    void Start() override;

private:
    void OnTimelineStopped(engine::Timeline& timeline);
};

}  // namespace games::wordsearch
