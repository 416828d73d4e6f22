/*
 * Moves a cell's icon and background through covered, shown and missed looks. SetBgState is the
 * shared path for the colour and ShowSprite for a visible icon. ShowCorrectBySeconds starts
 * HideAfter, which covers the cell again unless Reset cancels its token first.
 */
#include "games/levels/hiddenghosts/hiddenghosts_node.h"

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "framework/resources/sprite_loader.h"
#include "framework/ui/tween_kit.h"
#include "framework/util/color_helper.h"
#include "games/levels/hiddenghosts/hidden_ghosts_round.h"

namespace games::hiddenghosts {

const engine::TypeInfo& HiddenghostsNode::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<HiddenghostsNode>("HiddenghostsNode", &hub::NodeBase::StaticType())
            .Field("icon", &HiddenghostsNode::icon)
            .Field("bg", &HiddenghostsNode::bg);
    return info;
}

engine::Color HiddenghostsNode::StateColor(int state) {
    switch (state) {
        case 1: return fw::ColorHelper::GetColor("#152537");
        case 2: return fw::ColorHelper::GetColor("#44DC37");
        case 3: return fw::ColorHelper::GetColor("#FF6D74");
        case 4: return fw::ColorHelper::GetColor("#46DCEF");
        default: return engine::Color::White();
    }
}

// Covers the cell at once (time 0), so the ghost's picture appears only when SetIcon or
// ShowCorrectBySeconds asks for it.
void HiddenghostsNode::Init(int id, bool correct) {
    _id = id;
    _correct = correct;
    HiddleIcon();
    SetBgState(1, 0);
}

void HiddenghostsNode::ShowSprite(std::string_view name) {
    engine::Image* image = icon.Get();
    if (!image) return;
    image->SetSprite(fw::SpriteLoader::S().GetSpriteByName(name));
    image->Owner().SetActive(true);
}

void HiddenghostsNode::SetIcon(RandomDraw& random) {
    if (_id == 0) {
        HiddleIcon();
        return;
    }
    ShowSprite(GhostSpriteName(_id, random));
}

void HiddenghostsNode::HiddleIcon() {
    if (engine::Image* image = icon.Get()) image->Owner().SetActive(false);
}

void HiddenghostsNode::SetBgState(int state, float time) {
    _bgState = state;
    engine::Image* image = bg.Get();
    if (!image) return;
    // A colour tween still running would go on writing over the new colour, so it ends before
    // either branch.
    engine::Tweens::KillTweensOf(image);
    if (time <= 0) {
        image->SetColor(StateColor(state));
    } else {
        fw::TweenKit::DoColor(*image, StateColor(state), time);
    }
}

void HiddenghostsNode::ShowError() {
    ShowSprite(kMissSpriteName);
    SetBgState(3, kStateSeconds);
}

void HiddenghostsNode::ShowCorrectBySeconds(float seconds, RandomDraw& random) {
    SetIcon(random);
    SetBgState(4, kStateSeconds);
    // Not awaited: the caller goes on at once, and the token is the only hold on the waiting task.
    HideAfter(seconds, _reveal.Token()).Forget();
}

engine::Task<> HiddenghostsNode::HideAfter(float seconds, engine::CancellationToken token) {
    co_await engine::Delay(seconds, token);
    HiddleIcon();
    SetBgState(1, kStateSeconds);
}

void HiddenghostsNode::Reset() {
    hub::NodeBase::Reset();
    // Cancel comes before the new source. Keeping the cancelled source would hand the next round's
    // reveals a token that is already cancelled.
    _reveal.Cancel();
    _reveal = engine::CancellationTokenSource();
    _id = 0;
    _isBlank = false;
    HiddleIcon();
    SetBgState(1, 0);
}

}  // namespace games::hiddenghosts
