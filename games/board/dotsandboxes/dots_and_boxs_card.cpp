/*
 * Switches one box between empty and scored, keeping the flag and the image in step. The flag
 * changes even when there is no image to show.
 */
#include "games/board/dotsandboxes/dots_and_boxs_card.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace games::dotsandboxes {

const engine::TypeInfo& DotsAndBoxsCard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<DotsAndBoxsCard>("DotsAndBoxsCard", &engine::Behaviour::StaticType())
                                             .Field("card", &DotsAndBoxsCard::card);
    return info;
}

void DotsAndBoxsCard::InitCard(int /*x*/, int /*y*/) {
    // Drops the lines of an earlier use, so InitCard has to run before the board adds the new
    // ones.
    _lines.clear();
    Reset();
}

void DotsAndBoxsCard::Reset() {
    _full = false;
    HideImage();
}

void DotsAndBoxsCard::HideImage() {
    if (engine::Image* image = card.Get()) {
        engine::Tweens::KillTweensOf(&image->GetTransform());
        image->Owner().SetActive(false);
    }
}

void DotsAndBoxsCard::AddLine(DotsAndBoxsLine& line) { _lines.emplace_back(line); }

void DotsAndBoxsCard::ShowCard(engine::Color colour) {
    _full = true;
    engine::Image* image = card.Get();
    if (!image) return;
    image->Owner().SetActive(true);
    image->SetColor(colour);
    engine::Transform& t = image->GetTransform();
    // A growth still running would keep writing the scale and spoil the restart from zero.
    engine::Tweens::KillTweensOf(&t);
    t.SetLocalScale({0, 0, 0});
    engine::DoScale(t, 1, kShowSeconds);
}

}  // namespace games::dotsandboxes
