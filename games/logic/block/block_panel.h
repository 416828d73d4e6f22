#pragma once
// BlockPanel: the game panel of the block puzzle, opened by the hub with (list entry, difficulty,
// mode). It adds the pools of the board's tiles and piece cells, sets its board up and starts or
// restores a game, shows the score, the difficulty's all-time best and the difficulty, raises the
// day's, week's and all-time bests as the score passes them (the record rings play once a game
// when the all-time best is passed), stores the final score for the hub's score dialog, saves a
// game in play with a score above 0 on Back, and answers the hub's dialogs: the revive, play
// again, restart, home, the continue prompt of a restored game, and the declined revive (the score
// dialog half a second later). Multi-touch input is off from its set-up on (the home page turns it
// on again). Built anew at each opening; main thread only.

#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/logic/block/block_board.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::block {

class BlockPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"BlockPanel", 0, 0, "BlockPanel"};
    static constexpr const char* kTileTemplate = "BlockTile";
    static constexpr const char* kItemTemplate = "BlockTileBlockItem";
    static constexpr float kRingSize = 280, kRingSeconds = 0.9f, kRingStep = 0.4f;
    static constexpr float kGameFailedDelay = 0.5f;

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> GameBoard_Image;
    engine::Ref<BlockBoard> GameBoard_BlockBoard;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyTMP> AllTimeScore;
    engine::Ref<engine::Image> ScoreCircle1_Image, ScoreCircle2_Image, ScoreCircle3_Image;
    engine::Ref<engine::CanvasGroup> ScoreCircle1_Fade, ScoreCircle2_Fade, ScoreCircle3_Fade;
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<fw::MyTMP> Score;

    hub::GameType GetGameType() const override { return hub::GameType::Block; }

    // The score shown, from the board; raises the bests it passes.
    void UpdateScore(int score);
    // The lost game's score, for the score dialog.
    void HandlerGameOver(int score);

    void OnBackClick();
    void OnResetClick();

    int ShownScore() const { return _score; }
    int AllTimeBest() const { return _max; }
    bool RingsPlayed() const { return _passed; }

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
    void UpdateScoreCache();
    void PlayUpdateScoreAnim();
    engine::Task<> DelayGameOver(engine::CancellationToken token);
    void OnReviewGameEvent(int key, fw::EventParams args);
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnReStartEvent(int key, fw::EventParams args);
    void OnHasCacheEvent(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);
    void OnContinueGameEvent(int key, fw::EventParams args);
    void OnGameFailedEvent(int key, fw::EventParams args);

    int _max = 0;
    int _score = 0;
    bool _passed = false;
};

// Registers the block puzzle's types, the shapes its templates name, and the panel as the game of
// type Block.
void RegisterBlock();

}  // namespace games::block
