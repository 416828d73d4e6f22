#pragma once
// Game4InRowPanel: the game panel of four in a row, opened by the hub with (list entry,
// difficulty, mode). Mode Bot shows the back button, mode Friend the hold-to-exit control (the
// board is turned so the two players face each other). It builds the disc pool and sets the
// world's gravity when its UI is built, starts a game on each opening, shows whose turn it is
// (the hub's TurnDisplay) and answers the result dialog: PlayAgain starts a new game, ToHome
// closes the panel. Leaving after a disc was released asks the hub's quit confirmation first.
// Built anew at each opening; main thread only.

#include <memory>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "games/board/fourinrow/in_row_board.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/base/turn_display.h"

namespace games::fourinrow {

class Game4InRowPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"Game4InRowPanel", 0, 0, "Game4InRowPanel"};
    static constexpr std::string_view kDotTemplate = "InRowDot";
    // The world's gravity while discs fall (world units/s^2); it stays set after the panel closes.
    static constexpr engine::Vector2 kGravity{8, -8};

    // The background colours of red's and blue's turns (set in the template).
    engine::Color red{0.90f, 0.22f, 0.27f, 1};
    engine::Color blue{0.22f, 0.45f, 0.85f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<InRowBoard> GameBoard;
    engine::Ref<engine::Image> BotTurn_Image;
    engine::Ref<engine::CanvasGroup> BotTurn_Fade;
    engine::Ref<engine::Image> Exit_Image;
    engine::Ref<hub::CircelExit> Exit_CircelExit;
    engine::Ref<engine::Image> BlueTurn_Image;
    engine::Ref<engine::CanvasGroup> BlueTurn_Fade;
    engine::Ref<engine::Image> RedTurn_Image;
    engine::Ref<engine::CanvasGroup> RedTurn_Fade;

    hub::GameType GetGameType() const override { return hub::GameType::Game4InRow; }

    void OnBackClick();
    void OnExit();
    void UpdateTrun(bool r);

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitGame();
    void InitView();
    void CreateGame();
    void Leave();
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnQuitEvent(int key, fw::EventParams args);
    void UpdateToRedTurn();
    void UpdateToBlueTrun();

    hub::TurnDisplay m_Turns;  // over Background and the three banners
};

// Registers the four-in-a-row types and the panel as the game of type Game4InRow.
void RegisterFourInRow();

}  // namespace games::fourinrow
