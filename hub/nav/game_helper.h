#pragma once
// GameHelper: how every screen moves to another (home, a game's info page, the game, help) and how
// game panels reach the effect panel's dialogs, toasts and transitions.
//
// Game panels are known by registration: each game's register function calls
// RegisterGamePanel<ItsPanel>(type), which records how to open that class through the panel
// manager (by class: an open panel is returned and new arguments are dropped). The hub includes no
// game header. GamePanelName gives the registered name every game type's panel has, registered
// or not.
//
// The timed steps (opening a game 0.2 s after its transition, closing a page 0.1 s after the next
// one was asked for) run on a long-lived hub object, "[Tools]/GameHelper", in scaled time, so they
// outlive the page that asked for them. Main thread only.

#include <functional>
#include <string_view>

#include "framework/ui/ui_data_table.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/view_event.h"
#include "hub/game_config.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace hub {

class GameHelper {
public:
    GameHelper() = delete;

    // Seconds of scaled time between a game's transition and its panel.
    static constexpr float kGameOpenDelay = 0.2f;
    // Seconds of scaled time before a page that was left closes.
    static constexpr float kPageCloseDelay = 0.1f;

    // ---- the game panels ----
    // The registered name of the type's game panel; empty for None, HammerHit, FruitDuel and any
    // value outside the game list.
    static std::string_view GamePanelName(GameType type);
    template <fw::DeclaresPanel T>
    static void RegisterGamePanel(GameType type) {
        fw::UIDataTable::Register<T>();
        AddGamePanel(type, T::kUIInfoConfig.uiName, [](fw::PanelArgs args) {
            if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->OpenPanel<T>(std::move(args));
        });
    }
    static bool IsGamePanelRegistered(GameType type);
    // A type that names a game panel that no game registered yet.
    static bool IsComingSoon(GameType type) { return !GamePanelName(type).empty() && !IsGamePanelRegistered(type); }
    // Forgets every registration (tests).
    static void ClearGamePanels();

    // ---- moving between pages ----
    // Opens the game's info page with (config, difficulty).
    static void StartGame(const GameConfig& config, GameDifficulty difficulty);
    // Shows the game transition, then 0.2 s later opens the type's game panel with (config,
    // difficulty, model); a type without a panel opens nothing.
    static void StartGame(const GameConfig& config, GameDifficulty difficulty, GameModel model);
    // Opens the home page with the type of the game left; then the game transition when asked.
    static void ToHome(GameType type, bool transition);
    static void OpenHelper(const GameConfig& config);
    // Closes every open panel of class T 0.1 s of scaled time from now.
    template <fw::DeclaresPanel T>
    static void DelayClosePanel() {
        RunLater(kPageCloseDelay, [] {
            if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->ClosePanel<T>();
        });
    }

    // ---- the effect panel ----
    static void InitEffectPanel();
    static void ShowTransition(bool autoHide);
    static void ShowPageTransition();
    static void OpenGameFinished(const GameConfig* config, GameType gameType, GameResult result, GameModel model,
                                 GameDifficulty difficulty);
    static void OpenRecoverGame(GameType type);
    static void OpenRestartGame(GameType type);
    static void ShowGameFailed(GameType type, GameDifficulty difficulty);
    static void ShowConfirmQuit(GameType type);
    static void ShowMessage(const std::string& messsage, float time);
    static void RemoveEffect();

    // Runs `action` after `seconds` of scaled time on the long-lived hub object.
    static void RunLater(float seconds, std::function<void()> action);

private:
    static void AddGamePanel(GameType type, std::string_view name, std::function<void(fw::PanelArgs)> opener);
};

}  // namespace hub
