#pragma once
// ChessPanel: the page of chess against the computer (three difficulties, with undo, a hint that
// a rewarded advertisement renews, restart and a game kept when the player leaves with Back) or
// between two friends on one device (turn banners and the hold-to-exit control). It loads the
// start position "ChessBattle", hands it to its board controller, shows whose turn it is, the
// promotion picker and, half a second after the board's result, the two-player result dialog.
// Built anew at each opening; main thread only.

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
#include "games/chess/dialogs/chess_promotion.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/base/turn_display.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace games::chess {

class ChessPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"ChessPanel", 0, 0, "ChessPanel"};
    static constexpr float kResultDelay = 0.5f;   // the board's result -> the dialog
    static constexpr float kToastSeconds = 2.5f;  // "no reward" toast

    // Colours of the difficulty label and of the turns' background (set in the template).
    engine::Color easy{0.36f, 0.85f, 0.54f, 1};
    engine::Color medium{1.0f, 0.76f, 0.24f, 1};
    engine::Color hard{1.0f, 0.48f, 0.49f, 1};
    engine::Color red{0.78f, 0.16f, 0.16f, 1};
    engine::Color blue{0.18f, 0.44f, 0.82f, 1};
    // The undo button's look while nothing can be undone: its material and its label's colour.
    engine::MaterialPtr gray;
    engine::Color undoLabel{0.08f, 0.09f, 0.16f, 1};
    engine::Color undoLabelGray{0.42f, 0.44f, 0.50f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<engine::Image> Title;
    engine::Ref<fw::MyTMP> Diff;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<ChessGameBoard> GameBoard_ChessGameBoard;
    engine::Ref<ChessAI> GameBoard_ChessAI;
    engine::Ref<engine::Image> BotTurn_Image;
    engine::Ref<engine::CanvasGroup> BotTurn_CanvasGroup;
    engine::Ref<engine::Image> Exit_Image;
    engine::Ref<hub::CircelExit> Exit_CircelExit;
    engine::Ref<fw::MyButton> Undo;
    engine::Ref<fw::MyTMP> UndoText;
    engine::Ref<fw::MyButton> Hint;
    engine::Ref<engine::Image> Ads;
    engine::Ref<engine::Image> Count;
    engine::Ref<fw::MyTMP> HintCount;
    engine::Ref<engine::Image> BlueTurn_Image;
    engine::Ref<engine::CanvasGroup> BlueTurn_CanvasGroup;
    engine::Ref<engine::Image> RedTurn_Image;
    engine::Ref<engine::CanvasGroup> RedTurn_CanvasGroup;
    engine::Ref<engine::Image> Dialogs;
    engine::Ref<engine::Image> Promotion_Image;
    engine::Ref<ChessPromotion> Promotion_ChessPromotion;

    hub::GameType GetGameType() const override { return hub::GameType::Chess; }

    void OnBackClick();
    void OnExit();
    void OnResetClick();
    void OnHintClick();
    void OnUndoClick();
    void OnPromotion(ChessType type);

    // Where the start position's text comes from: the resource loader unless a test sets a source
    // (none again with nullptr).
    using StartSource = std::function<std::optional<std::string>(std::string_view name)>;
    static void UseStartSource(StartSource source);

    int HintsLeft() const { return _hint; }
    bool IsLeaving() const { return m_Leaving; }

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    void OnRewardEarned(int type) override;

private:
    void InitGame();
    void InitView();
    void InitConfig();
    void CreateGame();
    void Restart();
    void UpdateHint();
    void UpdateUndo();
    bool IsBot() const { return gameModel == hub::GameModel::Bot; }
    ChessGameBoard* Board() const { return GameBoard_ChessGameBoard.Get(); }

    void OnUpdateTurnEvent(int key, fw::EventParams args);
    void OnGameStateEvent(int key, fw::EventParams args);
    void OnPromotionEvent(int key, fw::EventParams args);
    void OnChessUpdateUndoEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnHasCacheEvent(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);
    void OnReStartEvent(int key, fw::EventParams args);

    engine::Task<> GameOverLater(hub::GameResult result);
    engine::Task<> LeaveWhenIdle();

    std::optional<ChessGameData> _data;
    int _hint = 1;
    bool m_Restored = false;  // the game came from the save file and has not been restarted
    bool m_Leaving = false;
    hub::TurnDisplay m_Turns;  // over Background and the three banners
};

// Registers the chess types, this panel as the game of type Chess and the puzzle panel as the game
// of type ChessPuzzle.
void RegisterChess();

}  // namespace games::chess
