#pragma once
// HiddenGhostsPanel: the game panel of hidden ghosts, opened by the hub with (list entry,
// difficulty, model). It plays the ten rounds of the difficulty on its board, sizes the play area
// to each round's board, keeps the running score (with the points of each hit rising above it),
// shows the tip line and a tick or a cross after each round, and after the tenth stores the last
// score and the day's, week's and all-time bests before the hub's score page opens. Reset restarts
// the game (after the restart prompt once a tap was made in the round); Back returns to the info
// page. A game left before its end stores nothing. The round-over and score steps are tasks of the
// panel and end with it. Built anew at each opening; seconds of scaled time; main thread only.

#include <map>

#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/levels/hiddenghosts/hidden_ghosts_configs.h"
#include "games/levels/hiddenghosts/hiddenghosts_grid.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::hiddenghosts {

class HiddenGhostsPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"HiddenGhostsPanel", 0, 0, "HiddenGhostsPanel"};
    static constexpr const char* kNodeTemplate = "HiddenghostsNode";
    static constexpr float kAddScoreSeconds = 0.3f;
    static constexpr float kRoundOverDelay = 0.3f;  // last tap -> tick or cross
    static constexpr float kMarkSeconds = 0.3f;     // the tick or cross grows in
    static constexpr float kMarkHoldSeconds = 1.0f; // tick or cross -> next round

    // Bound children (the panel's layout; none owned).
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyTMP> Score;
    engine::Ref<fw::MyTMP> AddScore;
    engine::Ref<fw::MyTMP> Round;
    engine::Ref<engine::VerticalLayoutGroup> Content;
    engine::Ref<engine::Image> Desc_Image;
    engine::Ref<engine::CanvasGroup> Desc_CanvasGroup;
    engine::Ref<fw::MyTMP> DescGhost_MyTMP;
    engine::Ref<engine::ContentSizeFitter> DescGhost_ContentSizeFitter;
    engine::Ref<fw::MyTMP> DescText;
    engine::Ref<engine::RectTransform> GameArea;
    engine::Ref<HiddenghostsGrid> Grid;
    engine::Ref<engine::Image> Correct;
    engine::Ref<engine::Image> Wrong;

    hub::GameType GetGameType() const override { return hub::GameType::HiddenGhosts; }

    // Called by the board.
    void UpdateTips(int max, int find);
    void UpdateScore(int score);
    void HandlerRoundOver(bool win);

    int GetRound() const { return _round; }
    int GetScore() const { return _score; }
    int RoundCount() const { return static_cast<int>(_configs.size()); }

    void OnBackClick();
    void OnResetClick();

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void OnClose() override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitGame();
    void InitView();
    void ShowRound();
    void CreateGame();
    void UpdateGameArea(const HiddenGhostsConfig& config);
    void RecordScore();
    void Restart();
    engine::Task<> UpdateScoreRoutine(int score);
    engine::Task<> RoundOverRoutine(bool win, engine::CancellationToken token);
    void OnRestartGameEvent(int key, fw::EventParams args);
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    std::string DifficultyName() const;

    std::map<int, HiddenGhostsConfig> _configs;
    int _round = 1;
    int _score = 0;
    std::shared_ptr<engine::CancellationTokenSource> _roundSteps;  // the round-over pauses of this game
};

// Registers the hidden-ghosts types and the panel as the game of type HiddenGhosts.
void RegisterHiddenGhosts();

}  // namespace games::hiddenghosts
