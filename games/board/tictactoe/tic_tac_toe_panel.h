#pragma once
// TicTacToePanel: the game panel of tic-tac-toe, opened by the hub with (list entry, difficulty,
// mode). Mode Bot shows the You/Bot score board and the back button, mode Friend the red/blue
// score board and the hold-to-exit control. It starts games on its board, shows whose turn it is
// (the hub's two-sided TurnDisplay: the background tweens to that side's colour and the side's
// banner pops in and fades out) and
// answers the result dialog: PlayAgain starts a new game on this panel, ToHome closes it. Back and
// the exit control return to the game's info page. Built anew at each opening; main thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/board/tictactoe/tic_tac_toe_board.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/base/turn_display.h"

namespace games::tictactoe {

class TicTacToePanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"TicTacToePanel", 0, 0, "TicTacToePanel"};

    // The background colours of red's and blue's turns (set in the template).
    engine::Color red{0.93f, 0.36f, 0.36f, 1};
    engine::Color blue{0.30f, 0.55f, 0.93f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<engine::Image> ScoreBoard;
    engine::Ref<fw::MyTMP> YouScore;
    engine::Ref<fw::MyTMP> BotScore;
    engine::Ref<engine::GridLayoutGroup> Board_Layout;
    engine::Ref<TicTacToeBoard> Board_TicTacToeBoard;
    engine::Ref<engine::Image> BotTurn_Image;
    engine::Ref<engine::CanvasGroup> BotTurn_Fade;
    engine::Ref<engine::Image> ScoreBoard2;
    engine::Ref<fw::MyTMP> RedScore;
    engine::Ref<fw::MyTMP> BlueScore;
    engine::Ref<engine::Image> Exit_Image;
    engine::Ref<hub::CircelExit> Exit_CircelExit;
    engine::Ref<engine::Image> BlueTurn_Image;
    engine::Ref<engine::CanvasGroup> BlueTurn_Fade;
    engine::Ref<engine::Image> RedTurn_Image;
    engine::Ref<engine::CanvasGroup> RedTurn_Fade;

    hub::GameType GetGameType() const override { return hub::GameType::TicTacToe; }

    void OnBackClick();
    void OnExitClick();
    void UpdateScore(int red, int blue);
    void OnUpdateTurn(bool r, float delay);

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitView();
    void InitGame();
    void CreateGame();
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    engine::Task<> UpdateTurnRoutine(bool r, float delay);
    void UpdateToRedTurn();
    void UpdateToBlueTurn();
    bool IsBot() const { return gameModel == hub::GameModel::Bot; }

    hub::TurnDisplay m_Turns;  // over Background and the three banners
};

// Registers the tic-tac-toe types and the panel as the game of type TicTacToe.
void RegisterTicTacToe();

}  // namespace games::tictactoe
