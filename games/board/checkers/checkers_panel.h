#pragma once
// CheckersPanel: the game panel of checkers, opened by the hub with (list entry, difficulty,
// mode). Mode Bot shows the You/Bot score board, Back, Undo and Reset; mode Friend the red/blue
// score board and the hold-to-exit control. It owns the board, shows the piece counts and whose
// turn it is (the hub's TurnDisplay), offers undo (the stored free undos, then a rewarded
// advertisement), restart (with the hub's prompt once a move was made) and leaving, which stores
// an unfinished game against the computer for its difficulty. It answers the hub's dialogs:
// PlayAgain, ReStart and NewPuzzle start a new game, ContinueGame resumes a restored one, Quit
// saves and leaves, ToHome closes. Built anew at each opening; main thread only.

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/board/checkers/checkers_board.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/base/turn_display.h"

namespace games::checkers {

class CheckersPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"CheckersPanel", 0, 0, "CheckersPanel"};
    static constexpr std::string_view kItemTemplate = "CheckersItem";

    // The background colours of red's and blue's turns and the disabled undo button's material
    // (set in the template).
    engine::Color red{0.78f, 0.16f, 0.16f, 1};
    engine::Color blue{0.18f, 0.44f, 0.82f, 1};
    engine::MaterialPtr gray;

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<engine::Image> ScoreBoard;
    engine::Ref<fw::MyTMP> YouScore;
    engine::Ref<fw::MyTMP> BotScore;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyButton> Undo;
    engine::Ref<engine::Image> Ads;
    engine::Ref<engine::Image> Count;
    engine::Ref<fw::MyTMP> UndoCount;
    engine::Ref<fw::MyTMP> UndoText;
    engine::Ref<engine::Image> GameBoard_Image;
    engine::Ref<CheckersBoard> GameBoard_CheckersBoard;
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

    hub::GameType GetGameType() const override { return hub::GameType::Checkers; }

    void OnBackClick();
    void OnExitClick();
    void OnResetClick();
    void OnUndoClick();
    void UpdateScore(int red, int blue);
    void UpdateTurn(bool isRed, bool restored);
    void UpdateUndoState(bool canUndo);
    void ShowRecoveryGame();
    int UndoCountLeft() const { return _undoCount; }

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    void OnRewardEarned(int type) override;

private:
    void InitView();
    void UpdateUndo();
    void CreateGame();
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnReStartEvent(int key, fw::EventParams args);
    void OnQuitEvent(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);
    void OnContinueGameEvent(int key, fw::EventParams args);
    bool IsBot() const { return gameModel == hub::GameModel::Bot; }

    int _undoCount = 1;
    bool _canUndo = false;
    hub::TurnDisplay m_Turns;  // over Background and the three banners
};

// Registers the checkers types and the panel as the game of type Checkers.
void RegisterCheckers();

}  // namespace games::checkers
