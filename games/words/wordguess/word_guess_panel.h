#pragma once
// WordGuessPanel: the five-letter word game's page, opened by the hub with (list entry,
// difficulty, mode). It starts a game with a new answer of the current language's list, or shows
// the saved game of the difficulty and language group behind the continue dialog (the save is
// deleted as it is read; a damaged one is logged and a new game starts). Key presses type into the
// row and submit full rows; input waits while a row is revealed (0.4 s, then 0.5 s) and 0.3 s after
// a rejection. Back saves a game with a guess in that is not over. The end of a game shows the
// play-next or game-failed card 0.5 s after the result. Built anew at each opening; main thread.

#include <optional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "games/words/wordguess/word_guess_game.h"
#include "games/words/wordguess/word_guess_key_board.h"
#include "games/words/wordguess/word_guess_word_board.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::wordguess {

class WordGuessPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"WordGuessPanel", 0, 0, "WordGuessPanel"};
    static constexpr float kRejectSeconds = 0.3f;  // keys dead after a row that is not a word
    static constexpr float kNextSeconds = 0.5f;    // keys dead after the board moved on
    static constexpr float kResultSeconds = 0.5f;  // from the result to the card

    // Bound children (the panel's layout; none owned).
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<WordGuessWordBoard> WordGuessWordBoard_WordGuessWordBoard;
    engine::Ref<engine::Image> KeyBoard_Image;
    engine::Ref<WordGuessKeyBoard> KeyBoard_WordGuessKeyBoard;
    engine::Ref<engine::Animator> KeyBoard_Animation;
    engine::Ref<engine::CanvasGroup> KeyBoard_CanvasGroup;

    hub::GameType GetGameType() const override { return hub::GameType::WordGuess; }

    const WordGuessGame& Game() const { return _game; }
    bool IsCanClick() const { return _isCanClick; }

    void OnKeyBoardKeyClick(const std::string& key);
    void OnBackClick();
    void OnResetClick();

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitGameConfig();
    bool RecoveryGame();
    void CreateGame();
    engine::Task<> DelayShowInputWords(engine::CancellationToken token);
    void InitKeyBoard();
    void RefreshSubmitBtn();
    void Submit();
    void RefreshKeyBoard();
    engine::Task<> EnableClickAfter(float seconds, engine::CancellationToken token);
    engine::Task<> ShowGameResult(bool isWin);
    void OnWordGuessShowResultEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnRestartGameEvent(int key, fw::EventParams args);
    void OnPlayNext(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);
    void OnContinueGameEvent(int key, fw::EventParams args);

    WordGuessGame _game = WordGuessGame::New("HELLO");
    std::optional<WordGuessGame> _cacheData;
    bool _isCanClick = false;
    engine::CancellationTokenSource m_GameCts;  // the waits of the game on the board
};

// Registers the word game's types and the panel as the game of type WordGuess.
void RegisterWordGuess();

}  // namespace games::wordguess
