#pragma once
// SubGameBasePanel: the base of every game panel. It reads the three open arguments (the game's
// list entry, the difficulty, the model), keeps the game state that boards consult before taking
// input, reports the played game and the seconds played, carries the rewarded and interstitial
// advertisement hooks, the two forms of GameOver and the way back to the game's info page, and
// hands out cancellation sources that it cancels when the panel closes.
//
// A subclass implements GetGameType, InitEvents and RemoveEvents (removing exactly what InitEvents
// added), calls the base first in OnPanelOpen, OnUIInit and OnClose when it overrides them, and
// keeps gameState current (Gaming while input is taken, Pause while a restored game waits).
// Tasks a game starts with Forget() on its panel end silently with the panel, whether or not they
// hold one of its tokens. Main thread only.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/abstract_panel.h"
#include "hub/game_config.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace hub {

class SubGameBasePanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    // Seconds of scaled time between ToHome's request for the info page and this panel's close.
    static constexpr float kToHomeCloseDelay = 0.1f;

    GameDifficulty difficulty = GameDifficulty::None;
    GameModel gameModel = GameModel::None;
    std::optional<GameConfig> gameConfig;  // none when opened without an entry
    GameState gameState = GameState::None;

    GameModel GetGameModel() const { return gameModel; }
    GameDifficulty GetGameDifficulty() const { return difficulty; }
    void UpdateGameState(GameState state) { gameState = state; }

    virtual GameType GetGameType() const = 0;

    // Finished, then the result dialog with Win or Lost, then "User_Game_Finish".
    void GameOver(bool win);
    // The result dialog with `result`; the state is the caller's.
    void GameOver(GameResult result);
    // Back to this game's info page (same entry and difficulty); this panel closes 0.1 s later.
    void ToHome(bool ads);
    void HandlerPanelClose();

    void ShowInterstitialAd();
    // Asks for a rewarded advertisement of kind `type`; false when none could be shown.
    bool ShowRewardAd(int type);

    // A new source, cancelled at the latest when the panel closes. Shared with the panel's list.
    std::shared_ptr<engine::CancellationTokenSource> GetCancellationTokenSource();
    // Cancels `source` unless it is null or cancelled already, and drops it from the list.
    void CancelTask(const std::shared_ptr<engine::CancellationTokenSource>& source);
    void CancelAllTasks();
    std::size_t OpenSourceCount() const { return _cts.size(); }

    // Adds the pool `poolName` of copies of the item template `templateName` (by bare name through
    // the page's loader). The pool's template is a dormant copy under an inactive child of this
    // panel, so it goes with the panel; the panel removes the pool when it closes (keeping the
    // template is enough). A template that does not load logs an error and adds nothing: false.
    // By default the pool keeps up to kPoolCache copies and makes kPoolPrepared at once.
    static constexpr int kPoolCache = 100;
    static constexpr int kPoolPrepared = 10;
    bool AddTemplatePool(std::string_view poolName, std::string_view templateName, int maxCount = kPoolCache,
                         int initCount = kPoolPrepared);

protected:
    void OnUIInit() override { fw::AbstractPanel::OnUIInit(); }
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;

    virtual void InitEvents() = 0;
    virtual void RemoveEvents() = 0;
    virtual bool CheckShowwInterstitialAd() { return true; }
    virtual void OnRewardEarned(int /*type*/) {}

    void InitAdsEvent();
    void RemoveAdsEvent();
    void OnRewardEarnedEvent(int key, fw::EventParams args);

    float _gameTime = 0;  // scaled seconds since start-up at the opening
    int _rewardType = 0;
    std::vector<std::shared_ptr<engine::CancellationTokenSource>> _cts;

private:
    engine::Task<> ToHomeRoutine(bool ads);
    engine::Ref<engine::SceneObject> _poolTemplates;  // the inactive holder of the pools' templates
    fw::OnEvent RewardListener() { return fw::OnEvent::Bind(this, &SubGameBasePanel::OnRewardEarnedEvent); }
};

}  // namespace hub
