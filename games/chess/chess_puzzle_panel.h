#pragma once
// ChessPuzzlePanel: the page of the chess puzzles, a numbered series of positions per difficulty
// in which the player mates within a given number of moves against the computer's defence. It
// loads the level of the stored progress ("chess_easy_{n}" and the like), shows the level, the
// colour the player holds and the moves left, offers undo, hints from the level's solution (more
// for rewarded advertisements, kept for the visit) and restart, shows its own card a second after
// a wrong move or a stalemate, and moves on to the next level when a puzzle is solved. Nothing is
// saved but the progress: a puzzle left unsolved starts again next time. Built anew at each
// opening; main thread only.

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/chess/chess_ai.h"
#include "games/chess/chess_game_board.h"
#include "games/chess/chess_game_data.h"
#include "games/chess/chess_puzzle_progress.h"
#include "games/chess/dialogs/chess_game_result.h"
#include "games/chess/dialogs/chess_promotion.h"
#include "hub/base/level_up_anim.h"
#include "hub/base/sub_game_base_panel.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace games::chess {

class ChessPuzzlePanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"ChessPuzzlePanel", 0, 0, "ChessPuzzlePanel"};
    static constexpr float kResultDelay = 1.0f;   // a wrong move or stalemate -> the card
    static constexpr float kToastSeconds = 2.5f;  // "no reward" and a missing level

    // The undo button's look while nothing can be undone: its material and its label's colour.
    engine::MaterialPtr grey;
    engine::Color undoLabel{0.08f, 0.09f, 0.16f, 1};
    engine::Color undoLabelGray{0.42f, 0.44f, 0.50f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<fw::MyTMP> Title;
    engine::Ref<hub::LevelUpAnim> LevelUpAnim;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<ChessGameBoard> GameBoard_ChessGameBoard;
    engine::Ref<ChessAI> GameBoard_ChessAI;
    engine::Ref<fw::MyButton> Undo;
    engine::Ref<fw::MyTMP> UndoText;
    engine::Ref<fw::MyButton> Hint;
    engine::Ref<engine::Image> Ads;
    engine::Ref<engine::Image> Count;
    engine::Ref<fw::MyTMP> HintCount;
    engine::Ref<engine::Image> HintCircle1_Image;
    engine::Ref<engine::CanvasGroup> HintCircle1_CanvasGroup;
    engine::Ref<engine::Image> HintCircle2_Image;
    engine::Ref<engine::CanvasGroup> HintCircle2_CanvasGroup;
    engine::Ref<engine::Image> HintCircle3_Image;
    engine::Ref<engine::CanvasGroup> HintCircle3_CanvasGroup;
    engine::Ref<fw::MyTMP> MadeIn;
    engine::Ref<fw::MyTMP> Player;
    engine::Ref<engine::Image> Dialogs;
    engine::Ref<engine::Image> Promotion_Image;
    engine::Ref<ChessPromotion> Promotion_ChessPromotion;
    engine::Ref<engine::Image> GameResult_Image;
    engine::Ref<ChessGameResult> GameResult_ChessGameResult;

    hub::GameType GetGameType() const override { return hub::GameType::ChessPuzzle; }

    void OnBackClick();
    void OnResetClick();
    void OnHintClick();
    void OnUndoClick();
    void OnPromotion(ChessType type);
    void OnGameResultTryAgainClick();
    void OnGameResultBackClick();

    // Where the level texts come from: the page's resource loader unless a test sets a source
    // (none again with nullptr).
    using LevelSource = std::function<std::optional<std::string>(std::string_view name)>;
    static void UseLevelSource(LevelSource source);

    const ChessPuzzleProgress& Progress() const { return m_Progress; }
    // The level being played, as loaded; none before the first or after a missing one.
    const std::optional<ChessGameData>& Level() const { return _data; }

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    bool CheckShowwInterstitialAd() override { return m_Progress.AllowsInterstitial(); }
    void OnRewardEarned(int type) override;

private:
    void InitGame();
    bool InitGameConfig();
    void InitView();
    void ShowTitle();
    void CreateGame();
    void Restart();
    void ToNextLevel();
    void LeaveForBadLevel();
    void UpdateHint();
    void UpdateUndo();
    void HideCard();
    ChessGameBoard* Board() const { return GameBoard_ChessGameBoard.Get(); }

    void OnUpdateEvent(int key, fw::EventParams args);
    void OnGameStateEvent(int key, fw::EventParams args);
    void OnUpdateMoveCountEvent(int key, fw::EventParams args);
    void OnPromotionEvent(int key, fw::EventParams args);
    void OnEvent(int key, fw::EventParams args);
    void OnPassedPuzzle(int key, fw::EventParams args);
    void OnReStartEvent(int key, fw::EventParams args);

    engine::Task<> ShowGameResult(bool lost);

    std::optional<ChessGameData> _data;
    ChessPuzzleProgress m_Progress;
    int m_Round = 0;  // counts set-ups, so a card due for an earlier round stays hidden
};

}  // namespace games::chess
