/*
 * Drives three two-button prompts that differ mainly in their game events and analytics names.
 * Showing one stores the game type and logs the showing; a button press sends its game event, if
 * it has one, hides the prompt and logs the press under the stored type. The names live in one
 * table per prompt, and LogPrompt picks the row by game type and the column by moment. Games
 * without a row are still prompted, just not logged.
 */
#include "hub/base/ui_component_base.h"
#include "hub/effect/prompts.h"

#include <array>
#include <string>

#include "engine/core/scene_object.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/effect/effect_links.h"
#include "hub/game_event.h"

namespace hub {

namespace {

// The analytics names of one prompt for one game: shown, first button, second button; empty for
// nothing logged.
struct PromptEvents {
    GameType type;
    const char* shown;
    // The button behind this column depends on the table: New for continue, Cancel for restart,
    // Yes for quit. The handlers must pass the Moment that matches.
    const char* first;
    const char* second;
};

// First is New and second is Continue. Empty strings silence single moments: NumberPuzzle logs
// only the showing, Chess only the two buttons.
constexpr PromptEvents kContinueEvents[] = {
    {GameType::NumberPuzzle, "Number_Continue_Page_Show", "", ""},
    {GameType::Watermelon, "Watermelon_Continue_Page_Show", "Watermelon_Continue_Page_Click_New",
     "Watermelon_Continue_Page_Click_Continue"},
    {GameType::Minesweeper, "Minesweeper_Continue_Page_Show", "", ""},
    {GameType::Sudoku, "Sudoku_Continue_Page_Show", "Sudoku_Continue_Page_Click_New", "Sudoku_Continue_Page_Click_Continue"},
    {GameType::Game2048, "NumberSlide_ContinuePage_Show", "NumberSlide_ContinuePage_Click_New",
     "NumberSlide_ContinuePage_Click_Continue"},
    {GameType::Solitaire, "Solitaire_Continue_Page_Show", "Solitaire_Continue_Page_Click_New",
     "Solitaire_Continue_Page_Click_Continue"},
    {GameType::Chess, "", "Chess_Continue_Restart", "Chess_Continue_Continue"},
    {GameType::WordGuess, "Guess_Continue_Page_Show", "Guess_Continue_Page_Click_New", "Guess_Continue_Page_Click_Continue"},
    {GameType::Block, "BLOCK_ContinuePage_Show", "BLOCK_ContinuePage_Click_New", "BLOCK_ContinuePage_Click_Continue"},
    {GameType::Ludo, "LUDO_ContinuePage_Show", "LUDO_ContinuePage_Click_New", "LUDO_ContinuePage_Click_Continue"},
    {GameType::Checkers, "CHECKERS_ContinuePage_Show", "CHECKERS_ContinuePage_Click_New",
     "CHECKERS_ContinuePage_Click_Continue"},
};

// Shown, Cancel, Restart.
constexpr PromptEvents kRestartEvents[] = {
    {GameType::Watermelon, "Watermelon_Restart_Show", "Watermelon_Restart_Click_Cancel", "Watermelon_Restart_Click_Restart"},
    {GameType::Minesweeper, "Minesweeper_Restart_Show", "Minesweeper_Restart_Click_Cancel",
     "Minesweeper_Restart_Click_Restart"},
    {GameType::Sudoku, "Sudoku_Restart_Show", "Sudoku_Restart_Click_Cancel", "Sudoku_Restart_Click_New"},
    {GameType::Game2048, "NumberSlide_Restart_Show", "NumberSlide_Restart_Click_Cancel", "NumberSlide_Restart_Click_Restart"},
    {GameType::Solitaire, "Solitaire_Restart_Show", "Solitaire_Restart_Click_Cancel", "Solitaire_Restart_Click_Restart"},
    {GameType::HiddenGhosts, "HiddenGhost_Restart_Show", "HiddenGhost_Restart_Click_Cancel",
     "HiddenGhost_Restart_Click_Restart"},
    {GameType::Chess, "", "Chess_Restart_Cancel", "Chess_Restart_Restart"},
    {GameType::Block, "BLOCK_Restart_Show", "BLOCK_Restart_Click_Cancel", "BLOCK_Restart_Click_Restart"},
    {GameType::Ludo, "LUDO_RestartPage_Show", "LUDO_RestartPage_Click_Cancel", "LUDO_RestartPage_Click_Restart"},
    {GameType::Checkers, "CHECKERS_Restart_Show", "CHECKERS_Restart_Click_Cancel", "CHECKERS_Restart_Click_Restart"},
};

// Shown, Yes, No.
constexpr PromptEvents kQuitEvents[] = {
    {GameType::Game4InRow, "Row_Returnremind_Show", "Row_Returnremind_Click_Yes", "Row_Returnremind_Click_No"},
    {GameType::SeaBattle, "SeaBattle_Returnremind_Show", "SeaBattle_Returnremind_Click_Yes",
     "SeaBattle_Returnremind_Click_No"},
    {GameType::Yazy, "YAZY_ReturnPage_Show", "YAZY_ReturnPage_Click_Yes", "YAZY_ReturnPage_Click_No"},
};

// Selects a column of PromptEvents: shown, first or second.
enum class Moment { Shown, First, Second };

// Scans the table and stops at the first row for the type, so a second row for the same game would
// never be used. The array size is deduced, which lets rows be added without touching a count. For
// Chess in kContinueEvents, Shown finds an empty string and logs nothing, while First logs
// "Chess_Continue_Restart".
template <std::size_t N>
void LogPrompt(const PromptEvents (&table)[N], GameType type, Moment moment) {
    for (const PromptEvents& row : table) {
        if (row.type != type) continue;
        const char* name = moment == Moment::Shown ? row.shown : moment == Moment::First ? row.first : row.second;
        // Tests for an empty string, not for null: a row must use "" for a silent moment, because
        // a null pointer would be dereferenced here.
        if (*name) EffectServices().LogEvent(name);
        return;
    }
}

void Send(GameEvent e) { fw::EnumEventSystem::S().Send(e); }

}  // namespace

// ---- ContinuePuzzle ----

const engine::TypeInfo& ContinuePuzzle::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<ContinuePuzzle>("ContinuePuzzle", &UIComponentBase::StaticType())
                                             .Field("newGame", &ContinuePuzzle::newGame)
                                             .Field("continueGame", &ContinuePuzzle::continueGame);
    return info;
}

void ContinuePuzzle::Start() {
    // Listeners are added once at start and not at each showing, which would make one press answer
    // several times. A button missing from the layout is skipped.
    if (newGame) newGame->AddListener([this] { OnNew(); });
    if (continueGame) continueGame->AddListener([this] { OnContinue(); });
}

void ContinuePuzzle::ShowContinuePuzzle(GameType type) {
    ShowNode();
    // Must be set before LogPrompt, and it stays set after hiding so that the button handlers can
    // still name the game.
    _type = type;
    LogPrompt(kContinueEvents, _type, Moment::Shown);
}

void ContinuePuzzle::OnNew() {
    // The game event goes out before the prompt is hidden and the press is logged, so listeners
    // are told first.
    Send(GameEvent::NewPuzzle);
    HideNode();
    LogPrompt(kContinueEvents, _type, Moment::First);
}

void ContinuePuzzle::OnContinue() {
    Send(GameEvent::ContinueGame);
    HideNode();
    LogPrompt(kContinueEvents, _type, Moment::Second);
}

// ---- RestartGame ----

const engine::TypeInfo& RestartGame::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<RestartGame>("RestartGame", &UIComponentBase::StaticType())
                                             .Field("cancel", &RestartGame::cancel)
                                             .Field("restart", &RestartGame::restart);
    return info;
}

void RestartGame::Start() {
    if (cancel) cancel->AddListener([this] { OnCancel(); });
    if (restart) restart->AddListener([this] { OnRestart(); });
}

void RestartGame::ShowRestartGame(GameType type) {
    ShowNode();
    _type = type;
    LogPrompt(kRestartEvents, _type, Moment::Shown);
}

void RestartGame::OnCancel() {
    // Cancelling only closes the prompt; nothing is sent on the bus, so other components are not
    // told of it.
    HideNode();
    LogPrompt(kRestartEvents, _type, Moment::First);
}

void RestartGame::OnRestart() {
    // The only answer of this prompt that reaches the bus; it is logged as Second because Cancel
    // holds the first column.
    Send(GameEvent::ReStart);
    HideNode();
    LogPrompt(kRestartEvents, _type, Moment::Second);
}

// ---- ConfirmQuit ----

const engine::TypeInfo& ConfirmQuit::StaticType() {
    // The parent is Behaviour and not UIComponentBase, as this prompt is not an EffectCard; it
    // therefore switches its owner on and off directly instead of using ShowNode and HideNode.
    static const engine::TypeInfo info = engine::TypeInfo::Make<ConfirmQuit>("ConfirmQuit", &engine::Behaviour::StaticType())
                                             .Field("message", &ConfirmQuit::message)
                                             .Field("yes", &ConfirmQuit::yes)
                                             .Field("no", &ConfirmQuit::no);
    return info;
}

void ConfirmQuit::Start() {
    if (yes) yes->AddListener([this] { OnYes(); });
    if (no) no->AddListener([this] { OnNo(); });
}

void ConfirmQuit::Show(GameType type) {
    _type = type;
    Owner().SetActive(true);
    LogPrompt(kQuitEvents, _type, Moment::Shown);
}

void ConfirmQuit::OnYes() {
    Send(GameEvent::Quit);
    Owner().SetActive(false);
    // Here the confirming button is First, the reverse of RestartGame, where First is Cancel.
    // Swapping the two would log a Yes as a No.
    LogPrompt(kQuitEvents, _type, Moment::First);
}

void ConfirmQuit::OnNo() {
    // Unlike a cancelled restart, a declined quit is announced on the bus.
    Send(GameEvent::CancelQuit);
    Owner().SetActive(false);
    LogPrompt(kQuitEvents, _type, Moment::Second);
}

}  // namespace hub
