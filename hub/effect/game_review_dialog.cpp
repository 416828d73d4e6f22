/*
 * Offers a lost player a second chance in return for an advertisement. OnAds registers the bus
 * listener and asks for the advertisement; the answer goes through OnRewardResult, which sends
 * ReviewRewardEarned, and that event brings control to OnRewardEarned, which hides the dialog and
 * sends ReviewGame. Declining, a request that cannot be shown, the reward and destruction each
 * remove the listener.
 */
#include "hub/base/ui_component_base.h"
#include "hub/effect/game_review_dialog.h"

#include "engine/core/ref.h"
#include "framework/ui/widgets/my_button.h"
#include "hub/effect/dialog_events.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"

namespace hub {

namespace {

using dialog_events::Review;

void LogReview(GameType type, Review moment, GameDifficulty difficulty) {
    // Only the Shown event carries the difficulty.
    dialog_events::Log(dialog_events::GameReview(type, moment), moment == Review::Shown, difficulty);
}

fw::EnumEventSystem& Bus() { return fw::EnumEventSystem::S(); }

}  // namespace

const engine::TypeInfo& GameReview::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<GameReview>("GameReview", &UIComponentBase::StaticType())
                                             .Field("no", &GameReview::no)
                                             .Field("ads", &GameReview::ads);
    return info;
}

void GameReview::Start() {
    if (no) no->AddListener([this] { OnNo(); });
    if (ads) ads->AddListener([this] { OnAds(); });
}

// The listener is bound to this object, so the bus must drop it before the object goes.
void GameReview::OnDestroy() { Bus().UnRegister(GameEvent::ReviewRewardEarned, RewardListener()); }

void GameReview::UpdateGameConfig(const GameConfig& config, GameType gameType, GameModel model,
                                  GameDifficulty difficulty) {
    _config = config;
    _type = gameType;
    _model = model;
    _difficulty = difficulty;
    LogReview(_type, Review::Shown, _difficulty);
}

void GameReview::OnNo() {
    Bus().Send(GameEvent::GameFailed);
    LogReview(_type, Review::Thanks, _difficulty);
    Bus().UnRegister(GameEvent::ReviewRewardEarned, RewardListener());
    HideNode();
}

void GameReview::OnAds() {
    // Registered before the request, so a reward reported at once still finds its listener.
    Bus().Register(GameEvent::ReviewRewardEarned, RewardListener());
    // The advertising layer may answer after this dialog is gone: the handle reads as null then.
    engine::Ref<GameReview> self(this);
    const bool shown = EffectServices().ShowReward([self](bool earned) {
        if (GameReview* review = self.Get()) review->OnRewardResult(earned);
    });
    if (!shown) {
        EffectServices().ShowMessage(EffectServices().GetText("Gamepage_No_Reward"), kNoRewardToastSeconds);
        Bus().UnRegister(GameEvent::ReviewRewardEarned, RewardListener());
    }
    LogReview(_type, Review::Save, _difficulty);
}

void GameReview::OnRewardResult(bool earned) {
    // Without a reward nothing is sent, so the offer stays up for another try.
    if (earned) Bus().Send(GameEvent::ReviewRewardEarned);
}

void GameReview::OnRewardEarned(int, fw::EventParams) {
    HideNode();
    LogReview(_type, Review::Reward, _difficulty);
    Bus().Send(GameEvent::ReviewGame);
    Bus().UnRegister(GameEvent::ReviewRewardEarned, RewardListener());
}

}  // namespace hub
