/*
 * Carries a game panel from opening to closing. OnPanelOpen subscribes the listeners, reads the
 * arguments and notes the start time; OnClose undoes the subscriptions, cancels the handed-out
 * sources and reports the time played. ToHome does that clean-up early, through HandlerPanelClose,
 * and closes the panel after a short delay. Rewards take a detour over the event bus: ShowRewardAd
 * sends an event when one is earned, and OnRewardEarnedEvent passes it to the subclass if it
 * belongs to this game and play is going on.
 */
#include "hub/base/sub_game_base_panel.h"

#include <any>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/resources/asset.h"
#include "engine/resources/template.h"
#include "engine/time/time.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/panel_arg.h"
#include "framework/ui/panel_template_source.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace hub {

const engine::TypeInfo& SubGameBasePanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SubGameBasePanel>("SubGameBasePanel", &fw::AbstractPanel::StaticType());
    return info;
}

void SubGameBasePanel::OnPanelOpen(const fw::PanelArgs& args) {
    fw::AbstractPanel::OnPanelOpen(args);
    InitEvents();
    InitAdsEvent();
    // The navigation passes (entry, difficulty, model); anything else opens a game without them.
    if (args.size() != 3) engine::log::Error("{}: opened with {} arguments, not 3", Owner().Name(), args.size());
    gameConfig = fw::PanelArg<GameConfig>(args, 0);
    // An argument that yields no value becomes None here, so the panel still opens and the fields
    // stay defined.
    difficulty = fw::PanelArg<GameDifficulty>(args, 1).value_or(GameDifficulty::None);
    gameModel = fw::PanelArg<GameModel>(args, 2).value_or(GameModel::None);
    // The start mark that OnClose subtracts: opened at 40 s and closed at 100 s, the game reports
    // 60 s.
    _gameTime = engine::Time::TimeSinceStart();
    Links().AddPlayGames(GetGameType());
}

void SubGameBasePanel::OnClose() {
    fw::AbstractPanel::OnClose();
    // After ToHome these three steps have already run once in HandlerPanelClose, so a subclass's
    // RemoveEvents must bear being called twice.
    RemoveEvents();
    RemoveAdsEvent();
    CancelAllTasks();
    Links().SendGameTimes(GetGameType(), engine::Time::TimeSinceStart() - _gameTime);
}

void SubGameBasePanel::GameOver(bool win) {
    // Set before the dialog opens; from here on OnRewardEarnedEvent drops rewards, as it takes
    // them only while Gaming.
    gameState = GameState::Finished;
    GameHelper::OpenGameFinished(gameConfig ? &*gameConfig : nullptr, GetGameType(),
                                 win ? GameResult::Win : GameResult::Lost, gameModel, difficulty);
    Links().LogEvent("User_Game_Finish");
}

// Leaves gameState alone, so a caller that stays in Gaming still receives rewards while the dialog
// is open.
void SubGameBasePanel::GameOver(GameResult result) {
    GameHelper::OpenGameFinished(gameConfig ? &*gameConfig : nullptr, GetGameType(), result, gameModel, difficulty);
    Links().LogEvent("User_Game_Finish");
}

void SubGameBasePanel::ToHome(bool ads) { ToHomeRoutine(ads).Forget(); }

engine::Task<> SubGameBasePanel::ToHomeRoutine(bool ads) {
    GameHelper::RemoveEffect();
    if (gameConfig) {
        GameHelper::StartGame(*gameConfig, difficulty);
    } else {
        // No entry to show an info page for: back to the home page instead.
        engine::log::Error("{}: no game entry, going home", Owner().Name());
        GameHelper::ToHome(GetGameType(), false);
    }
    if (ads) ShowInterstitialAd();
    GameHelper::ShowTransition(true);
    // Done before the wait, so that no event or token-holding task acts on the panel during its
    // last 0.1 s. The delay below takes no token from the list, so this cancelling doesn't stop
    // the routine itself.
    HandlerPanelClose();
    co_await engine::Delay(kToHomeCloseDelay);
    CloseSelfPanel();
}

void SubGameBasePanel::HandlerPanelClose() {
    RemoveEvents();
    RemoveAdsEvent();
    CancelAllTasks();
}

void SubGameBasePanel::InitAdsEvent() { Bus().Register(GameEvent::RewardEarned, RewardListener()); }

// RewardListener builds a new delegate on each call; both calls bind the same object and method,
// which is what lets the bus match this removal to the registration.
void SubGameBasePanel::RemoveAdsEvent() { Bus().UnRegister(GameEvent::RewardEarned, RewardListener()); }

void SubGameBasePanel::OnRewardEarnedEvent(int /*key*/, fw::EventParams args) {
    if (args.empty()) return;
    // The pointer form of any_cast gives null for another type instead of throwing, so a foreign
    // payload is ignored.
    const GameType* type = std::any_cast<GameType>(&args[0]);
    if (!type || *type != GetGameType() || gameState != GameState::Gaming) return;
    // The event carries only the game type, so the kind reported is the one last passed to
    // ShowRewardAd.
    OnRewardEarned(_rewardType);
}

void SubGameBasePanel::ShowInterstitialAd() {
    if (CheckShowwInterstitialAd()) Links().ShowInterstitial();
}

bool SubGameBasePanel::ShowRewardAd(int type) {
    // Stored before the request, so the kind is in place even if the reward is reported during the
    // call.
    _rewardType = type;
    // The callback may come after this panel is gone: it carries the type, not the panel.
    const GameType gameType = GetGameType();
    return Links().ShowReward([gameType](bool earned) {
        if (earned) Bus().Send(GameEvent::RewardEarned, gameType);
    });
}

std::shared_ptr<engine::CancellationTokenSource> SubGameBasePanel::GetCancellationTokenSource() {
    auto source = std::make_shared<engine::CancellationTokenSource>();
    _cts.push_back(source);
    return source;
}

void SubGameBasePanel::CancelTask(const std::shared_ptr<engine::CancellationTokenSource>& source) {
    if (!source) return;
    if (!source->IsCancellationRequested()) source->Cancel();
    // Also drops a source that was cancelled elsewhere; the caller's shared pointer stays valid.
    std::erase(_cts, source);
}

bool SubGameBasePanel::AddTemplatePool(std::string_view poolName, std::string_view templateName, int maxCount,
                                       int initCount) {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    const engine::AssetPtr asset = LoadPageRes(fw::PanelTemplateResName(templateName));
    // Checked before the holder is made, so a failed load leaves no empty child behind.
    if (!pools || !asset || asset->kind != engine::AssetKind::Template || !asset->prototype) {
        engine::log::Error("{}: no item template \"{}\" for the pool {}", Owner().Name(), templateName, poolName);
        return false;
    }
    // Made on first use and shared by all later pools of this panel.
    if (!_poolTemplates) {
        engine::SceneObject& holder = engine::SceneObject::Create("PoolTemplates", &Owner());
        holder.SetActive(false);
        _poolTemplates = engine::Ref<engine::SceneObject>(&holder);
    }
    engine::SceneObject* prefab = asset->prototype->Instantiate(_poolTemplates.Get(), false);
    if (!prefab) return false;
    pools->AddPool(poolName, prefab, maxCount, initCount);
    return true;
}

void SubGameBasePanel::CancelAllTasks() {
    for (const auto& source : _cts) {
        if (source && !source->IsCancellationRequested()) source->Cancel();
    }
    _cts.clear();
}

}  // namespace hub
