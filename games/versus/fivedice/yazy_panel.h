#pragma once
// YazyPanel: the page of the five-dice game, opened by the hub with (list entry, difficulty,
// mode). It hosts the board, shows both totals at one size, the turn banners and the background
// tint of the side to move (the hub's TurnDisplay), reports the start of each game, and answers
// the dialogs: the hold-to-exit control leaves at once while both totals are 0 (even mid-roll)
// and asks the hub's quit confirmation once either is not; Quit leaves, PlayAgain starts a reset
// game, ToHome closes the page. Nothing of the game is stored. Built anew at each opening; main
// thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/versus/fivedice/yazy_board.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/base/turn_display.h"

namespace games::fivedice {

class YazyPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"YazyPanel", 0, 0, "YazyPanel"};
    // The totals' best-fit sizes.
    static constexpr int kTotalMinSize = 30;
    static constexpr int kTotalMaxSize = 96;

    // The background colours of red's and blue's turns (set in the template).
    engine::Color red{0.93f, 0.36f, 0.36f, 1};
    engine::Color blue{0.30f, 0.55f, 0.93f, 1};

    // Bound children (the page's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> YazyBoard_Image;
    engine::Ref<YazyBoard> YazyBoard_YazyBoard;
    engine::Ref<engine::Image> BlueTurn_Image;
    engine::Ref<engine::CanvasGroup> BlueTurn_Fade;
    engine::Ref<engine::Image> RedTurn_Image;
    engine::Ref<engine::CanvasGroup> RedTurn_Fade;
    engine::Ref<engine::Image> Exit_Image;
    engine::Ref<hub::CircelExit> Exit_CircelExit;
    engine::Ref<engine::Image> ScoreBoard2;
    engine::Ref<fw::MyTMP> RedScore;
    engine::Ref<fw::MyTMP> BlueScore_Label;
    engine::Ref<fw::MyTMP> RedLabel;
    engine::Ref<fw::MyTMP> BlueLabel;
    engine::Ref<engine::Image> BotTurn_Image;
    engine::Ref<engine::CanvasGroup> BotTurn_Fade;

    hub::GameType GetGameType() const override { return hub::GameType::Yazy; }

    void OnExitClick();
    void UpdateScore(int r, int b);
    void UpdateTurn(bool isRed);
    int RedTotal() const { return _redScore; }
    int BlueTotal() const { return _blueScore; }

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitGame();
    void InitView();
    void CreateGame();
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnQuitEvent(int key, fw::EventParams args);

    hub::TurnDisplay m_Turns;  // over Background and the three banners
    int _redScore = 0, _blueScore = 0;
};

// Registers the five-dice types and the panel as the game of type Yazy.
void RegisterFiveDice();

}  // namespace games::fivedice
