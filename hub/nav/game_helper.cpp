/*
 * Gathers the hub's navigation calls in one place. Opening the info and home pages goes through
 * the page manager, and most other calls are handed to Links(). Games are launched through a
 * registry: an opener is added per type with AddGamePanel, and the StartGame overload taking a
 * model looks it up after a short delay, so this code needs no knowledge of the game pages beyond
 * their names.
 */
#include "hub/nav/game_helper.h"

#include <array>
#include <map>
#include <utility>

#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "framework/runtime/hosted_singleton.h"
#include "hub/home/home_panel.h"
#include "hub/info/game_info_panel.h"
#include "hub/nav/hub_links.h"

namespace hub {
namespace {

// The long-lived object the navigation's timed steps belong to.
class GameHelperHost : public fw::THostedSingleton<GameHelperHost> {
public:
    static constexpr fw::THostedSingletonName kHostedSingletonName{"[Tools]/GameHelper"};
    GameHelperHost() : THostedSingleton(engine::kHookNone) {}
};

// Both parameters are taken by value because the coroutine's frame then owns them; a reference to
// the caller's action could dangle once the wait has begun.
engine::Task<> Later(float seconds, std::function<void()> action) {
    co_await engine::Delay(seconds);
    action();
}

// Registered name of each type's game panel, by GameType value.
constexpr std::array<std::string_view, 30> kPanelNames{
    "",                   "ColorConnectPanel", "TwoDotsPanel",       "NumberPuzzlePanel", "WordSearchPanel",
    "WaterSortPanel",     "WatermelonPanel",   "MinesweeperPanel",   "SudokuPanel",       "TicTacToePanel",
    "Game2048Panel",      "BubbleShooterPanel", "SolitairePanel",    "SnakePanel",        "MemoryPanel",
    "HiddenGhostsPanel",  "MancalaPanel",      "ChessPanel",         "ChessPuzzlePanel",  "Game4InRowPanel",
    "DotsAndBoxsPanel",   "WordGuessPanel",    "DrawOneLinePanel",   "SoundMemoryPanel",  "BlockPanel",
    "SeaBattlePanel",     "YazyPanel",         "KnifeThrowerPanel",  "LudoPanel",         "CheckersPanel"};

// A static inside the function is built on first use, so a registration made during static
// initialization elsewhere still finds a constructed map.
std::map<GameType, std::function<void(fw::PanelArgs)>>& Openers() {
    static std::map<GameType, std::function<void(fw::PanelArgs)>> openers;
    return openers;
}

}  // namespace

// The position in the table is the enum's value, so the two must keep the same order: 9 gives
// "TicTacToePanel". Values below 0 or from 30 up give an empty name instead of reading outside the
// array, as does 0 through its own entry.
std::string_view GameHelper::GamePanelName(GameType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < static_cast<int>(kPanelNames.size()) ? kPanelNames[static_cast<std::size_t>(v)] : "";
}

void GameHelper::AddGamePanel(GameType type, std::string_view name, std::function<void(fw::PanelArgs)> opener) {
    // The empty test is needed besides the comparison: a type without a panel has an empty name,
    // which an empty argument would match.
    if (name != GamePanelName(type) || name.empty()) {
        engine::log::Error("GameHelper: panel {} is not the panel of {}", name, fw::EnumToString(type));
        return;
    }
    // A second registration for the same type replaces the first.
    Openers()[type] = std::move(opener);
}

bool GameHelper::IsGamePanelRegistered(GameType type) { return Openers().contains(type); }

void GameHelper::ClearGamePanels() { Openers().clear(); }

void GameHelper::RunLater(float seconds, std::function<void()> action) {
    // Without a host the action is dropped, not run at once. The host owns the task, so a page
    // that asked for the delay may close in the meantime.
    GameHelperHost* host = GameHelperHost::S();
    if (!host) return;  // quitting
    Later(seconds, std::move(action)).Forget(*host);
}

// Opens the info page only; the overload with a model starts the game itself. The arguments are
// copied into std::any, so the receiver must cast to exactly GameConfig and GameDifficulty, in
// this order.
void GameHelper::StartGame(const GameConfig& config, GameDifficulty difficulty) {
    if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->OpenPanel<GameInfoPanel>({std::any(config), std::any(difficulty)});
}

void GameHelper::StartGame(const GameConfig& config, GameDifficulty difficulty, GameModel model) {
    ShowTransition(true);
    // The type and the arguments are copied now because config is a reference that may no longer
    // be valid when the delayed action runs.
    const GameType type = config.GetGameType();
    fw::PanelArgs args{std::any(config), std::any(difficulty), std::any(model)};
    RunLater(kGameOpenDelay, [type, args = std::move(args)]() mutable {
        // The lookup happens after the delay, so openers added or cleared meanwhile count. A type
        // with a panel name but no opener is logged as an error; one without a name is passed over
        // silently.
        auto it = Openers().find(type);
        if (it != Openers().end()) it->second(std::move(args));
        else if (!GamePanelName(type).empty()) engine::log::Error("GameHelper: no panel registered for {}", fw::EnumToString(type));
    });
}

// The game's type travels as the home page's only argument, and the transition is requested after
// the page has been asked to open.
void GameHelper::ToHome(GameType type, bool transition) {
    if (fw::UIMgr* mgr = fw::UIMgr::S()) mgr->OpenPanel<HomePanel>({std::any(type)});
    if (transition) ShowTransition(true);
}

// From here to the end the methods only forward to Links(), so what they do is decided there.
void GameHelper::OpenHelper(const GameConfig& config) { Links().OpenHelper(config); }

void GameHelper::InitEffectPanel() { Links().InitEffectPanel(); }
void GameHelper::ShowTransition(bool autoHide) { Links().ShowGameTransition(autoHide); }
void GameHelper::ShowPageTransition() { Links().ShowPageTransition(); }
void GameHelper::OpenGameFinished(const GameConfig* config, GameType gameType, GameResult result, GameModel model,
                                  GameDifficulty difficulty) {
    Links().InitGameFinished(config, gameType, result, model, difficulty);
}
void GameHelper::OpenRecoverGame(GameType type) { Links().ShowRecoverGame(type); }
void GameHelper::OpenRestartGame(GameType type) { Links().ShowRestartGame(type); }
void GameHelper::ShowGameFailed(GameType type, GameDifficulty difficulty) { Links().ShowGameFailed(type, difficulty); }
void GameHelper::ShowConfirmQuit(GameType type) { Links().ShowConfirmQuit(type); }
void GameHelper::ShowMessage(const std::string& messsage, float time) { Links().ShowToast(messsage, time); }
void GameHelper::RemoveEffect() { Links().RemoveEffect(); }

}  // namespace hub
