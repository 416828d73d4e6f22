/*
 * Shows the two end-of-level dialogs and sends the game events that move play on. NextPuzzle runs
 * without input: showing it starts the entry tweens and a detached wait together, and when the
 * wait ends it sends its event first and then plays the exit. PassedPuzzle waits for its Back
 * button instead. Both log their showing only when the event-name lookup returns a non-empty name.
 */
#include "hub/base/ui_component_base.h"
#include "hub/effect/level_dialogs.h"

#include <numeric>
#include <utility>

#include "engine/async/waits.h"
#include "engine/core/transform.h"
#include "engine/platform/platform_random.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/widgets/my_button.h"
#include "hub/effect/dialog_events.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"

namespace hub {

namespace {

// Reads the colour back first so that the image keeps its own red, green and blue.
void SetAlpha(engine::Image& image, float alpha) {
    engine::Color c = image.GetColor();
    c.a = alpha;
    image.SetColor(c);
}

}  // namespace

// ---- NextPuzzle ----

const engine::TypeInfo& NextPuzzle::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<NextPuzzle>("NextPuzzle", &UIComponentBase::StaticType())
                                             .Field("background", &NextPuzzle::background)
                                             .Field("circle", &NextPuzzle::circle)
                                             .Field("title", &NextPuzzle::title)
                                             .Field("stars", &NextPuzzle::stars);
    return info;
}

void NextPuzzle::ShowNextPuzzle(GameType type) {
    ShowNode();
    PlayEntry();
    // The wait runs alongside the entry: the 1 s entry tweens end 0.5 s before the banner leaves
    // at 1.5 s.
    WaitAndLeave().Forget();
    EffectServices().PlaySound("level_passed");
    const std::string shown = dialog_events::NextPuzzleShown(type);
    if (!shown.empty()) EffectServices().LogEvent(shown);
}

void NextPuzzle::PlayEntry() {
    if (background) {
        SetAlpha(*background, 0);
        fw::TweenKit::DoFade(*background, kBackgroundAlpha, kEntrySeconds);
    }
    if (circle) {
        SetAlpha(*circle, 0);
        fw::TweenKit::DoFade(*circle, kCircleAlpha, kEntrySeconds);
    }
    // The resting place is read once, because after a first showing the title stands where the
    // exit moved it.
    if (title) {
        // The title comes in from the right to its place in the layout, over the circle.
        if (!_titleRest) _titleRest = title->LocalPosition();
        fw::TweenKit::DoLocalMoveFromTo(*title, *_titleRest + engine::Vector3{kTitleTravel, 0, 0}, *_titleRest, kEntrySeconds);
    }
    if (stars.empty()) return;
    // A uniform in-place shuffle of the star order, drawn afresh at each showing.
    std::vector<std::size_t> order(stars.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Each pass settles slot n - 1 by swapping in one of the first n entries; for three stars n is
    // 3, then 2, and the last slot needs no draw.
    for (std::size_t n = order.size(); n > 1; --n) {
        const auto k = static_cast<std::size_t>(engine::random::Range(0, static_cast<int>(n)));
        std::swap(order[k], order[n - 1]);
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        engine::Image* star = stars[order[k]].Get();
        if (!star) continue;
        // Stars twinkle one after another: the one at k = 2 waits 0.6 s, brightens until 0.9 s and
        // is dark again at 1.2 s. Four stars finish at 1.5 s, just as the wait ends. A missing
        // star leaves its turn empty.
        const float delay = kStarSeconds * static_cast<float>(k);
        SetAlpha(*star, 0);
        fw::TweenKit::DoFade(*star, 1, kStarSeconds).SetDelay(delay);
        fw::TweenKit::DoFade(*star, 0, kStarSeconds).SetDelay(delay + kStarSeconds);
    }
}

engine::Task<> NextPuzzle::WaitAndLeave() {
    co_await engine::Delay(kWaitSeconds);
    fw::EnumEventSystem::S().Send(GameEvent::ToNextPuzzle);
    if (background) {
        // The node has to stay active until this fade ends, so hiding is left to the completion
        // callback. The callback uses this component, hence the link to it.
        fw::TweenKit::DoFade(*background, 0, kExitSeconds).OnComplete([this] { HideNode(); }).SetLink(*this);
    } else {
        // With no background there is no fade to wait for, so the node is hidden at once.
        HideNode();
    }
    if (circle) fw::TweenKit::DoFade(*circle, 0, kExitSeconds);
    if (title) fw::TweenKit::DoLocalMoveFromTo(*title, {0, 0, 0}, {-kTitleTravel, 0, 0}, kExitSeconds);
}

// ---- PassedPuzzle ----

const engine::TypeInfo& PassedPuzzle::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<PassedPuzzle>("PassedPuzzle", &UIComponentBase::StaticType())
                                             .Field("back", &PassedPuzzle::back);
    return info;
}

void PassedPuzzle::Start() {
    if (back) back->AddListener([this] { OnBack(); });
}

void PassedPuzzle::Show(GameType type, GameDifficulty difficulty) {
    ShowNode();
    const std::string shown = dialog_events::PassedPuzzleShown(type);
    if (!shown.empty()) EffectServices().LogEvent(shown, "difficulty", DifficultyParam(difficulty));
}

void PassedPuzzle::OnBack() {
    fw::EnumEventSystem::S().Send(GameEvent::PassedPuzzle);
    HideNode();
}

}  // namespace hub
