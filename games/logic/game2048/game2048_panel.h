#pragma once
// Game2048Panel: the game panel of 2048, opened by the hub with (list entry, difficulty, mode). It
// adds the tile pool, starts or restores a game on its board, shows the score, the difficulty's
// all-time best (raised, with the day's and week's, as the score passes it) and the difficulty,
// runs the undo button, saves a game in play with a score above 0 on Back, and answers the hub's
// dialogs: ReStart and PlayAgain start a new game with an interstitial, NewPuzzle (the continue
// prompt's New game) without; ToHome closes the panel; ShowContinueGame (a restored game) opens
// the continue prompt, whose Continue only closes it.
//
// Undo: one free undo per difficulty (stored), then one per rewarded advertisement; without a
// record a fixed English toast says why nothing happens. Undo and Back do nothing while a move
// plays; an advertisement's undo paid out meanwhile applies once the move has settled. Built
// anew at each opening; main thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/logic/game2048/game2048_grid.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::game2048 {

class Game2048Panel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"Game2048Panel", 0, 0, "Game2048Panel"};
    static constexpr const char* kCellTemplate = "Game2048Cell";
    static constexpr float kToastSeconds = 2.5f;
    static constexpr const char* kNoUndoText = "No undo is possible right now,as you haven't made any moves yet!";

    // Drawn on the undo button while no undo is possible; the label's colours without and with one
    // (set in the template).
    engine::MaterialPtr grey;
    engine::Color greyColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color normal{0.25f, 0.25f, 0.25f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<fw::MyTMP> Score;
    engine::Ref<fw::MyTMP> AllTimeScore;
    engine::Ref<fw::MyButton> Undo;
    engine::Ref<engine::Image> Ads;
    engine::Ref<engine::Image> Count;
    engine::Ref<fw::MyTMP> UndoCount;
    engine::Ref<fw::MyTMP> UndoText;
    engine::Ref<Game2048Grid> Grid_Game2048Grid;
    engine::Ref<engine::Image> Grid_Image;

    hub::GameType GetGameType() const override { return hub::GameType::Game2048; }

    // The score shown, from the board.
    void UpdateScore(int score);
    void UpdateUndo();
    // The end of a game: its score is stored as the last final score (the score dialog's).
    void HandlerGameOver();

    void OnBackClick();
    void OnResetClick();
    void OnUndoClick();

    int ShownScore() const { return _score; }
    int AllTimeBest() const { return _max; }
    int FreeUndos() const { return _undo; }

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    void OnRewardEarned(int type) override;

private:
    void InitGame();
    void InitView();
    void UpdateScore();
    void NewGame(bool interstitial);
    void OnRestartEvent(int key, fw::EventParams args);
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnContinueGameEvent(int key, fw::EventParams args);

    int _score = 0;
    int _max = 0;
    int _undo = 0;
};

// Registers the 2048 types, the shapes its templates name, and the panel as the game of type
// Game2048.
void RegisterGame2048();

}  // namespace games::game2048
