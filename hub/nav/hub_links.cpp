#include "hub/nav/hub_links.h"

#include "engine/core/log.h"
#include "engine/resources/asset.h"
#include "engine/resources/folders.h"
#include "framework/resources/res_loader.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/json_helper.h"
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

std::string ArgsText(const std::vector<std::pair<std::string, std::string>>& args) {
    std::string out;
    for (const auto& [k, v] : args) out += " " + k + "=" + v;
    return out;
}

// The services as they exist: analytics events are written to the log, advertising shows
// nothing, the list and the saved values live in the encrypted preference store.
class DefaultLinks final : public HubLinks {
public:
    void LogEvent(const std::string& evt) override { engine::log::Info("[EventLog]:{}", evt); }
    void LogEvent(const std::string& evt, const std::string& argName, const std::string& argValue) override {
        engine::log::Info("[EventLog]:{} {}={}", evt, argName, argValue);
    }
    void LogEvent(const std::string& evt, const std::string& argName, int argValue) override {
        engine::log::Info("[EventLog]:{} {}={}", evt, argName, argValue);
    }
    void LogEvent(const std::string& evt, const std::vector<std::pair<std::string, std::string>>& args) override {
        engine::log::Info("[EventLog]:{}{}", evt, ArgsText(args));
    }
    void AddPlayGames(GameType) override {}
    void SendGameTimes(GameType type, float seconds) override {
        engine::log::Info("[EventLog]:Game_Time {} {}", fw::EnumToString(type), seconds);
    }

    void ShowInterstitial() override {}
    bool ShowReward(std::function<void(bool)>) override { return false; }

    std::vector<GameConfig> GetGameList() override {
        const auto text = fw::IOHelper::ReadFile((engine::folders::ResourceFolder() / "Config/game_config.json").string());
        if (!text) return {};
        return fw::JsonHelper::ToObject<std::vector<GameConfig>>(*text).value_or(std::vector<GameConfig>{});
    }
    void AddCollect(const GameConfig&) override {}
    void RemoveCollect(const GameConfig&) override {}
    float HomeScrollViewCache() override { return SaveData::HomeScrollViewCache(); }
    void HomeScrollViewCache(float position) override { SaveData::HomeScrollViewCache(position); }
    int GetGameLevel(GameType type, GameDifficulty difficulty) override { return StoredLevel(type, difficulty); }
    engine::SpritePtr LoadIcon(const std::string& iconName) override {
        if (!m_Icons) m_Icons = fw::ResLoader::Allocate("Icons");
        const engine::AssetPtr asset = m_Icons->LoadSync(iconName);
        const engine::TexturePtr texture = asset ? asset->texture : nullptr;
        if (!texture) return nullptr;
        const engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        return engine::Sprite::Create(texture, whole, {0, 0});
    }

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

private:
    std::shared_ptr<fw::ResLoader> m_Icons;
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
