#include "hub/nav/hub_links.h"

#include "engine/core/log.h"
#include "hub/ads_helper.h"
#include "hub/event_helper.h"
#include "hub/game_icon_helper.h"
#include "hub/game_list_mgr.h"
#include "hub/save_data.h"

namespace hub {
namespace {

// The stored level of each level game, from the saved data.
int StoredLevel(GameType type, GameDifficulty d) {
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

// The services as they exist; the effect panel's operations log or do nothing until it is there.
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
        return ads && ads->ShowReward(std::move(callback));
    }

    std::vector<GameConfig> GetGameList() override { return GameListMgr::GetGameList(); }
    void AddCollect(const GameConfig& config) override { GameListMgr::AddCollect(config); }
    void RemoveCollect(const GameConfig& config) override { GameListMgr::RemoveCollect(config); }
    float HomeScrollViewCache() override { return SaveData::HomeScrollViewCache(); }
    void HomeScrollViewCache(float position) override { SaveData::HomeScrollViewCache(position); }
    int GetGameLevel(GameType type, GameDifficulty difficulty) override { return StoredLevel(type, difficulty); }
    engine::SpritePtr LoadIcon(const std::string& iconName) override { return GameIconHelper::S().LoadIcon(iconName); }

    void ShowGameTransition(bool) override {}
    void ShowPageTransition() override {}
    void ShowToast(const std::string& message, float seconds) override {
        engine::log::Info("[Toast]:{} {}", message, seconds);
    }
    void InitGameFinished(const GameConfig*, GameType, GameResult, GameModel, GameDifficulty) override {}
    void ShowRecoverGame(GameType) override {}
    void ShowRestartGame(GameType) override {}
    void ShowGameFailed(GameType, GameDifficulty) override {}
    void ShowConfirmQuit(GameType) override {}
    void RemoveEffect() override {}
    void InitEffectPanel() override {}

    void OpenSettings() override { engine::log::Error("Failed to OpenPanel, Not Find UIData for SettingPanel"); }
    void OpenFeedback() override { engine::log::Error("Failed to OpenPanel, Not Find UIData for FeedbackPanel"); }
    void OpenHelper(const GameConfig&) override { engine::log::Error("Failed to OpenPanel, Not Find UIData for HelpPanel"); }
};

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

void SetLinks(std::unique_ptr<HubLinks> links) { Slot() = std::move(links); }

}  // namespace hub
