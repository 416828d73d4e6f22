#pragma once
// HubLinks: what the navigation, the hub pages and the game panel base ask of the services around
// them: analytics, advertising, the saved data and game list, the game icons and the effect panel
// (transitions, toasts, result dialogs). Every such call of these screens goes through Links(), so
// the services stay in one place and tests can put a recording stand-in in their stead.
//
// The default links forward to the services as they exist; SetLinks replaces them for the process
// (tests), SetLinks(nullptr) restores the default. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "hub/game_config.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace hub {

class HubLinks {
public:
    virtual ~HubLinks() = default;

    // ---- analytics (one event each; parameters as the event carries them) ----
    virtual void LogEvent(const std::string& evt) = 0;
    virtual void LogEvent(const std::string& evt, const std::string& argName, const std::string& argValue) = 0;
    virtual void LogEvent(const std::string& evt, const std::string& argName, int argValue) = 0;
    // Alternating keys and values.
    virtual void LogEvent(const std::string& evt, const std::vector<std::pair<std::string, std::string>>& args) = 0;
    virtual void AddPlayGames(GameType type) = 0;
    // Seconds of scaled time the game's panel was open.
    virtual void SendGameTimes(GameType type, float seconds) = 0;

    // ---- advertising ----
    virtual void ShowInterstitial() = 0;
    // False when no rewarded advertisement could be shown; `callback` then never runs.
    virtual bool ShowReward(std::function<void(bool earned)> callback) = 0;

    // ---- saved data and the game list ----
    virtual std::vector<GameConfig> GetGameList() = 0;
    virtual void AddCollect(const GameConfig& config) = 0;
    virtual void RemoveCollect(const GameConfig& config) = 0;
    // The home list's vertical normalised scroll position, 1 = top.
    virtual float HomeScrollViewCache() = 0;
    virtual void HomeScrollViewCache(float position) = 0;
    // The stored level of a level game at a difficulty; 0 for games without stored levels.
    virtual int GetGameLevel(GameType type, GameDifficulty difficulty) = 0;
    // A new sprite of the game icon, or none.
    virtual engine::SpritePtr LoadIcon(const std::string& iconName) = 0;

    // ---- the effect panel ----
    virtual void ShowGameTransition(bool autoHide) = 0;
    virtual void ShowPageTransition() = 0;
    virtual void ShowToast(const std::string& message, float seconds) = 0;
    virtual void InitGameFinished(const GameConfig* config, GameType type, GameResult result, GameModel model,
                                  GameDifficulty difficulty) = 0;
    virtual void ShowRecoverGame(GameType type) = 0;
    virtual void ShowRestartGame(GameType type) = 0;
    virtual void ShowGameFailed(GameType type, GameDifficulty difficulty) = 0;
    virtual void ShowConfirmQuit(GameType type) = 0;
    // Hides every dialog, toast and transition when the effect panel is open; opens nothing.
    virtual void RemoveEffect() = 0;
    virtual void InitEffectPanel() = 0;

    // ---- other hub pages ----
    virtual void OpenSettings() = 0;
    virtual void OpenFeedback() = 0;
    virtual void OpenHelper(const GameConfig& config) = 0;
};

HubLinks& Links();
void SetLinks(std::unique_ptr<HubLinks> links);

}  // namespace hub
