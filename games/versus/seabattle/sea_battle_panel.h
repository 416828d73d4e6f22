#pragma once
// SeaBattlePanel: the game panel of sea battle, opened by the hub with (list entry, difficulty,
// mode). It adds the cell pool "SeaBattleTilePool" from the bundle template "SeaBattleItem" when
// its UI is built (and switches multi-touch off until the home page is built again), binds the
// controller and its views, starts the first game 1 s after opening (in mode Friend through red's
// ready screen), shows the scores, the turns through the hub's TurnDisplay and blue's ready
// screen, leaves by the hold-to-exit control (at once while no ship has moved, else through the
// quit confirmation) and answers the result dialog: PlayAgain starts red's placement at once,
// ToHome closes the panel. Sea battle keeps no saved game. Built anew at each opening; main thread.

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/versus/seabattle/sea_battle_game_mgr.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/base/turn_display.h"

namespace games::seabattle {

class SeaBattlePanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"SeaBattlePanel", 0, 0, "SeaBattlePanel"};
    static constexpr const char* kItemTemplate = "SeaBattleItem";
    static constexpr float kFirstGameDelay = 1;
    static constexpr float kReadyFade = 0.2f;

    engine::Color normal{0.8f, 0.89f, 0.94f, 1};
    engine::Color red{0.93f, 0.36f, 0.36f, 1};
    engine::Color blue{0.30f, 0.55f, 0.93f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<SeaBattleGameMgr> Content;
    engine::Ref<engine::Image> ScoreBoard;
    engine::Ref<fw::MyTMP> RedScore;
    engine::Ref<fw::MyTMP> BlueScore;
    engine::Ref<engine::Image> BotTurn_Image;
    engine::Ref<engine::CanvasGroup> BotTurn_Fade;
    engine::Ref<engine::Image> Exit_Image;
    engine::Ref<hub::CircelExit> Exit_CircelExit;
    engine::Ref<engine::Image> BlueTurn_Image;
    engine::Ref<engine::CanvasGroup> BlueTurn_Fade;
    engine::Ref<engine::Image> RedTurn_Image;
    engine::Ref<engine::CanvasGroup> RedTurn_Fade;
    engine::Ref<engine::Image> RedReday_Image;
    engine::Ref<engine::CanvasGroup> RedReday_Fade;
    engine::Ref<fw::MyButton> RedReadyOK;
    engine::Ref<engine::Image> BlueReday_Image;
    engine::Ref<engine::CanvasGroup> BlueReday_Fade;
    engine::Ref<fw::MyButton> BlueReadyOK;

    hub::GameType GetGameType() const override { return hub::GameType::SeaBattle; }

    // For the controller.
    void UpdateScore(int r, int b);
    void UpdateTurn(bool redTurn);
    void ShowGameScoreBoard();
    void ShowNextPlayReadyMode();

    void OnRedReadyOKClick();
    void OnBlueReadyOKClick();
    void OnExitClick();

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
    engine::Task<> CreateGame();
    void ShowReady(engine::CanvasGroup* screen, bool on);
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnQuitEvent(int key, fw::EventParams args);

    hub::TurnDisplay m_Turns;  // over Background and the three banners
};

// Registers the sea battle types and the panel as the game of type SeaBattle.
void RegisterSeaBattle();

}  // namespace games::seabattle
