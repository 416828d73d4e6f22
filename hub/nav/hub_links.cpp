/*
 * Hands the rest of the hub one object through which it reaches analytics, advertising, saved
 * data, icons and the effect panel. Links() returns what sits in a single process-wide slot and
 * fills an empty slot with the default links, which hold no state and forward to the services.
 * Calls that show something on the effect panel are packed as actions for WithEffectPanel with
 * their arguments copied, because an action may run after the caller has returned. SetLinks swaps
 * the object in the slot, so a reference from an earlier Links() call must not be kept across it.
 */
#include "hub/nav/hub_links.h"

#include <optional>

#include "engine/core/log.h"
#include "hub/ads_helper.h"
#include "hub/effect/effect_panel.h"
#include "hub/effect/effect_panel_access.h"
#include "hub/event_helper.h"
#include "hub/game_icon_helper.h"
#include "hub/game_list_mgr.h"
#include "hub/save_data.h"
#include "hub/settings/side_pages.h"

namespace hub {
namespace {

// The stored level of each level game, from the saved data.
int StoredLevel(GameType type, GameDifficulty d) {
    // Bubble shooter reads level 1 and draw in one line reads one shared level at each difficulty,
    // since SaveData ignores the argument for both. Games not listed give 0, which differs from a
    // listed game not yet played, as those default to 1.
    switch (type) {
    case GameType::ColorConnect: return SaveData::GetColorConnectGameLevel(d);
    case GameType::TwoDots: return SaveData::GetTwoDotsGameLevel(d);
    case GameType::WordSearch: return SaveData::GetWordSearchGameLevel(d);
    case GameType::WaterSort: return SaveData::GetWaterSortGameLevel(d);
    case GameType::BubbleShooter: return SaveData::GetBubbleShooterGameLevel(d);
    case GameType::ChessPuzzle: return SaveData::GetChessLevel(d);
    case GameType::DrawOneLine: return SaveData::GetDrawOneLineLevel(d);
    default: return 0;
    }
}

// The services as they exist.
class DefaultLinks final : public HubLinks {
public:
    void LogEvent(const std::string& evt) override { EventHelper::LogEvent(evt); }
    void LogEvent(const std::string& evt, const std::string& argName, const std::string& argValue) override {
        EventHelper::LogEvent(evt, argName, std::string_view(argValue));
    }
    void LogEvent(const std::string& evt, const std::string& argName, int argValue) override {
        EventHelper::LogEvent(evt, argName, static_cast<std::int32_t>(argValue));
    }
    void LogEvent(const std::string& evt, const std::vector<std::pair<std::string, std::string>>& args) override {
        // Pairs are flattened in order: (level, 3), (mode, easy) is sent as level, 3, mode, easy.
        // An empty vector sends an empty list.
        std::vector<sdk::EventValue> list;
        for (const auto& [k, v] : args) {
            list.emplace_back(k);
            list.emplace_back(v);
        }
        EventHelper::LogEvent(evt, list);
    }
    void AddPlayGames(GameType type) override { EventHelper::AddPlayGames(type); }
    void SendGameTimes(GameType type, float seconds) override { EventHelper::SendGameTimes(type, seconds); }

    void ShowInterstitial() override {
        if (AdsHelper* ads = AdsHelper::S()) ads->ShowInterstitial();
    }
    bool ShowReward(std::function<void(bool)> callback) override {
        AdsHelper* ads = AdsHelper::S();
        // Without an ads helper the && stops early, so the result is false and the callback is
        // dropped without running.
        return ads && ads->ShowReward(std::move(callback));
    }

    std::vector<GameConfig> GetGameList() override { return GameListMgr::GetGameList(); }
    void AddCollect(const GameConfig& config) override { GameListMgr::AddCollect(config); }
    void RemoveCollect(const GameConfig& config) override { GameListMgr::RemoveCollect(config); }
    float HomeScrollViewCache() override { return SaveData::HomeScrollViewCache(); }
    void HomeScrollViewCache(float position) override { SaveData::HomeScrollViewCache(position); }
    int GetGameLevel(GameType type, GameDifficulty difficulty) override { return StoredLevel(type, difficulty); }
    engine::SpritePtr LoadIcon(const std::string& iconName) override { return GameIconHelper::S().LoadIcon(iconName); }

    void ShowGameTransition(bool autoHide) override {
        WithEffectPanel([autoHide](EffectPanel& p) { p.ShowGameTransition(autoHide); });
    }
    void ShowPageTransition() override {
        WithEffectPanel([](EffectPanel& p) { p.ShowPageTransition(); });
    }
    void ShowToast(const std::string& message, float seconds) override {
        WithEffectPanel([message, seconds](EffectPanel& p) { p.ShowToast(message, seconds); });
    }
    void InitGameFinished(const GameConfig* config, GameType type, GameResult result, GameModel model,
                          GameDifficulty difficulty) override {
        // The entry travels by value: the action may run after the caller's copy is gone.
        std::optional<GameConfig> entry;
        // A null config leaves the optional empty, and the action turns that back into a null
        // pointer. Otherwise the pointer leads to the closure's own copy and is valid only as long
        // as the closure lives.
        if (config) entry = *config;
        WithEffectPanel([entry, type, result, model, difficulty](EffectPanel& p) {
            p.InitGameFinished(entry ? &*entry : nullptr, type, result, model, difficulty);
        });
    }
    void ShowRecoverGame(GameType type) override {
        WithEffectPanel([type](EffectPanel& p) { p.ShowRecoverGame(type); });
    }
    void ShowRestartGame(GameType type) override {
        WithEffectPanel([type](EffectPanel& p) { p.ShowRestartGame(type); });
    }
    void ShowGameFailed(GameType type, GameDifficulty difficulty) override {
        WithEffectPanel([type, difficulty](EffectPanel& p) { p.ShowGameFailed(type, difficulty); });
    }
    void ShowConfirmQuit(GameType type) override {
        WithEffectPanel([type](EffectPanel& p) { p.ShowConfirmQuit(type); });
    }
    void RemoveEffect() override {
        if (EffectPanel* p = FindEffectPanel()) p->RemoveEffect();
    }
    void InitEffectPanel() override { OpenEffectPanel(); }

    void OpenSettings() override { OpenSettingPanel(); }
    void OpenFeedback() override { OpenFeedbackPanel(); }
    void OpenHelper(const GameConfig& config) override { OpenHelpPanel(config); }
};

// A function-local static is built on first use, so Links() works even when called during another
// file's static initialisation.
std::unique_ptr<HubLinks>& Slot() {
    static std::unique_ptr<HubLinks> links;
    return links;
}

}  // namespace

HubLinks& Links() {
    std::unique_ptr<HubLinks>& slot = Slot();
    if (!slot) slot = std::make_unique<DefaultLinks>();
    return *slot;
}

// The previous object is destroyed here. Passing null only empties the slot; the next Links() call
// builds the default.
void SetLinks(std::unique_ptr<HubLinks> links) { Slot() = std::move(links); }

}  // namespace hub
