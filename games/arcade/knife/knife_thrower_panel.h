#pragma once
// KnifeThrowerPanel: the knife duel's page, opened by the hub with (list entry, difficulty,
// model): red (the player, at the bottom) against the computer (Bot) or a friend on the same
// device (Friend, blue at the top). It owns the knife pool, shows both scores, runs the 3-2-1
// countdown before each game, starts games on the board, logs the start, and answers the result
// dialog (PlayAgain, ToHome) and the hold-to-exit control. Nothing is stored.
//
// Built anew at each opening; seconds of scaled time; main thread only.

#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/arcade/knife/knife_board.h"
#include "games/arcade/knife/knife_countdown.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::knife {

class KnifeThrowerPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"KnifeThrowerPanel", 0, 0, "KnifeThrowerPanel"};
    static constexpr const char* kKnifeTemplate = "KnifeItem";
    static constexpr int kPoolMax = 100;

    // Bound children (the page's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> KnifeBoard_Image;
    engine::Ref<KnifeBoard> KnifeBoard_KnifeBoard;
    engine::Ref<engine::Image> ScoreBoard;
    engine::Ref<fw::MyTMP> RedScore;
    engine::Ref<fw::MyTMP> BlueScore;
    engine::Ref<engine::Image> Exit_Image;
    engine::Ref<hub::CircelExit> Exit_CircelExit;
    engine::Ref<engine::Image> Countdown_Image;
    engine::Ref<KnifeCountdown> Countdown_KnifeCountdown;
    engine::Ref<engine::CanvasGroup> Countdown_CanvasGroup;

    hub::GameType GetGameType() const override { return hub::GameType::KnifeThrower; }

    // Shows 0 : 0, starts a game on the board and logs its start.
    void CreateGame();
    void ShowCountdown();
    void UpdateScore(int redScore, int blueScore);
    void OnExitClick();

    int ShownRedScore() const { return _redScore; }
    int ShownBlueScore() const { return _blueScore; }

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitGame();
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);

    int _redScore = 0;
    int _blueScore = 0;
};

// Registers the knife duel's types and the page as the game of type KnifeThrower.
void RegisterKnifeThrower();

}  // namespace games::knife
