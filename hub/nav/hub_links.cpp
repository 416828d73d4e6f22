#include "hub/nav/hub_links.h"

#include "engine/core/log.h"
#include "engine/resources/asset.h"
#include "engine/resources/folders.h"
#include "framework/resources/res_loader.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/json_helper.h"
#include "hub/constants.h"

namespace hub {
namespace {

constexpr const char* kHomeScrollViewCache = "game_home_scrollview_cache";

// The stored-level key prefix of a level game ("" for games without stored levels); the digit of
// the difficulty follows it.
std::string LevelKeyPrefix(GameType type) {
    switch (type) {
    case GameType::ColorConnect: return "color_connect_level_with_";
    case GameType::TwoDots: return "color_two_dots_with_";
    case GameType::WordSearch: return "word_search_level_with_";
    case GameType::WaterSort: return "water_sort_dots_with_";
    case GameType::ChessPuzzle: return "chess_level_with_";
    case GameType::DrawOneLine: return "draw_one_line_level_with_";
    default: return {};
    }
}

int DifficultyDigit(GameDifficulty d) {
    const int v = static_cast<int>(d);
    return v >= 1 && v <= 3 ? v : 0;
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
    float HomeScrollViewCache() override { return fw::CSecurePrefs::GetFloat(kHomeScrollViewCache, 1.0f, Constants::EncryptionPrefs); }
    void HomeScrollViewCache(float position) override {
        fw::CSecurePrefs::SetFloat(kHomeScrollViewCache, position, Constants::EncryptionPrefs);
        fw::CSecurePrefs::Save();
    }
    int GetGameLevel(GameType type, GameDifficulty difficulty) override {
        const std::string prefix = LevelKeyPrefix(type);
        if (prefix.empty()) return 0;
        const int digit = type == GameType::DrawOneLine ? 1 : DifficultyDigit(difficulty);
        return fw::CSecurePrefs::GetInt(prefix + std::to_string(digit), 1, Constants::EncryptionPrefs);
    }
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
