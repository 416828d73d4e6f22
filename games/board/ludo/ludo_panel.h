#pragma once
// LudoPanel: the game panel of ludo, opened by the hub with (list entry, difficulty, mode). Mode
// Bot shows the You/Bot score board, Back and Reset; mode Friend the red/blue score board and the
// hold-to-exit control. It owns the road-tile pool and the board, shows the finished pieces of
// each side and whose turn it is (the hub's TurnDisplay), restarts (asking first once a piece has
// left home) and leaves: Back stores an unfinished game against the computer for its difficulty,
// the hold-to-exit control stores nothing. It answers the hub's dialogs: PlayAgain, ReStart and
// NewPuzzle start a new game, ContinueGame resumes a restored one, ToHome closes. Built anew at
// each opening; main thread only.

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/board/ludo/ludo_board.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/base/turn_display.h"

namespace games::ludo {

class LudoPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"LudoPanel", 0, 0, "LudoPanel"};
    static constexpr std::string_view kItemTemplate = "LudoRoadItem";

    // The background colours of red's and blue's turns (set in the template).
    engine::Color red{0.98f, 0.86f, 0.86f, 1};
    engine::Color blue{0.86f, 0.9f, 0.98f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<engine::Image> ScoreBoard;
    engine::Ref<fw::MyTMP> YouScore;
    engine::Ref<fw::MyTMP> BotScore;
    engine::Ref<engine::Image> GameBoard_Image;
    engine::Ref<LudoBoard> GameBoard_LudoBoard;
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

    hub::GameType GetGameType() const override { return hub::GameType::Ludo; }

    void OnBackClick();
    void OnExitClick();
    void OnResetClick();
    void UpdateScore(int redScore, int blueScore);
    void UpdateTurn(bool isRed, bool isOnly);
    void ShowRecoveryGame();

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitView();
    void CreateGame();
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnReStartEvent(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);
    void OnContinueGameEvent(int key, fw::EventParams args);

    hub::TurnDisplay m_Turns;  // over Background and the three banners
};

// Registers the ludo types and the panel as the game of type Ludo.
void RegisterLudo();

}  // namespace games::ludo
