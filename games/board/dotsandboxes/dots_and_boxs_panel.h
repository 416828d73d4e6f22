#pragma once
// DotsAndBoxsPanel: the game panel of dots and boxes, opened by the hub with (list entry,
// difficulty, mode). It adds the two pools its board is built from when its UI is built, builds
// the board and starts a game on each opening, shows the scores (mode Bot: You and Bot with the
// back button; mode Friend: red and blue with the hold-to-exit control) and whose turn it is (the
// hub's TurnDisplay), and answers the result dialog: PlayAgain starts a new game, ToHome closes
// the panel. Leaving once a line was drawn asks the hub's quit confirmation first; Quit leaves,
// declining changes nothing. Nothing is stored. Built anew at each opening; main thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/board/dotsandboxes/dots_and_boxs_board.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/base/turn_display.h"

namespace games::dotsandboxes {

class DotsAndBoxsPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"DotsAndBoxsPanel", 0, 0, "DotsAndBoxsPanel"};
    static constexpr std::string_view kCardTemplate = "DotsAndBoxsCard";
    static constexpr std::string_view kLineTemplate = "DotsAndBoxsLine";

    // The background colours of red's and blue's turns (set in the template).
    engine::Color red{0.78f, 0.16f, 0.16f, 1};
    engine::Color blue{0.18f, 0.44f, 0.82f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<engine::Image> ScoreBoard;
    engine::Ref<fw::MyTMP> YouScore;
    engine::Ref<fw::MyTMP> BotScore;
    engine::Ref<DotsAndBoxsBoard> Board;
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

    hub::GameType GetGameType() const override { return hub::GameType::DotsAndBoxs; }

    void OnBackClick();
    void OnExitClick();
    void UpdateScore(int red, int blue);
    void UpdateTurn(bool isRed);

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitView();
    void Leave();
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnQuitEvent(int key, fw::EventParams args);

    hub::TurnDisplay m_Turns;  // over Background and the three banners
};

// Registers the dots-and-boxes types and the panel as the game of type DotsAndBoxs.
void RegisterDotsAndBoxes();

}  // namespace games::dotsandboxes
