#pragma once
// DrawOneLinePanel: the game panel of draw in one line, opened by the hub with (list entry,
// difficulty, model). It opens on the stored level (one counter for every difficulty), shows the
// level title and the difficulty label, and hands the level's figure to the board. When the board
// judges a stroke, a win stores the next level at once and shows the correct mark with its sound,
// a loss shows the wrong mark with its sound and shakes the board; 1.1 s after a won stroke the
// hub's result flow starts, and its next puzzle opens the next level (an interstitial from level 4
// on). A figure that cannot be built logs one error naming its row, shows the coming-soon toast
// and goes back to the info page. The panel never enters Gaming: the board's own flag gates input.
//
// The mark routines are tasks of the panel, so they end silently when it closes. Built anew at
// each opening; seconds of scaled time; main thread only.

#include <string>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/levels/drawoneline/draw_one_line_board.h"
#include "hub/base/level_up_anim.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::drawoneline {

class DrawOneLinePanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"DrawOneLinePanel", 0, 0, "DrawOneLinePanel"};
    static constexpr float kToastSeconds = 2.5f;
    static constexpr float kWinMarkDelay = 0.5f;
    static constexpr float kMarkScaleSeconds = 0.3f;
    static constexpr float kMarkSeconds = 1.0f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeStrength = 10;
    static constexpr int kShakeVibrato = 30;
    static constexpr float kShakeRandomness = 90;

    // Tints of the difficulty label (set in the template).
    engine::Color easy{0.3f, 0.8f, 0.4f, 1};
    engine::Color medium{1, 0.7f, 0.2f, 1};
    engine::Color hard{1, 0.35f, 0.35f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<DrawOneLineBoard> Content_DrawOneLineBoard;
    engine::Ref<engine::Image> Content_Image;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyTMP> Title;
    engine::Ref<hub::LevelUpAnim> LevelUpAnim;
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<engine::Image> Correct;
    engine::Ref<engine::Image> Wrong;

    hub::GameType GetGameType() const override { return hub::GameType::DrawOneLine; }

    // Called by the board: a stroke judged, and 1.1 s after a won stroke ended.
    void SettleLevel(bool win);
    void PlayNextGame();
    // Adds 1 to the level and stores it like a win (no caller in the game).
    void UpdateNextLevel();

    void OnBackClick();

    int CurrentLevel() const { return _level; }
    const std::string& CurrentData() const { return _data; }

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    bool CheckShowwInterstitialAd() override { return _level > 3; }

private:
    void InitGame();
    void InitView();
    void ShowTitle();
    void InitConfig();
    // False (after leaving for the info page) when the level has no figure.
    bool CreateGame();
    bool ToNextLevel();
    engine::Task<> ShowWin();
    engine::Task<> ShowWrong();
    void OnEvent(int key, fw::EventParams args);
    void OnPassedPuzzle(int key, fw::EventParams args);
    std::string DifficultyName() const;
    void LogLevelEvent(const std::string& name);

    int _level = 1;
    std::string _data;
};

// Registers the draw-in-one-line types and the panel as the game of type DrawOneLine.
void RegisterDrawOneLine();

}  // namespace games::drawoneline
