#pragma once
// TwoDotsPanel: the game panel of two dots, opened by the hub with (list entry, difficulty,
// model). It opens on the stored level of the difficulty, loads the level asset and has its grid
// build it; the grid's win test stores level + 1 before the hub's banner, whose next puzzle starts
// the next level (an interstitial from level 4 on). Undo takes back the newest line, Reset every
// line, Skip asks for a rewarded advertisement whose payout moves on a level (from the last level
// to the info page). A level that cannot be loaded logs one error naming it, shows the
// coming-soon toast and goes back to the info page, storing nothing. Built anew at each opening;
// main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line_renderer.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/levels/twodots/twodots_grid.h"
#include "games/levels/twodots/twodots_level.h"
#include "hub/base/level_up_anim.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::twodots {

class TwoDotsPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"TwoDotsPanel", 0, 0, "TwoDotsPanel"};
    static constexpr const char* kNodeTemplate = "DotNode";
    static constexpr const char* kLineTemplate = "DotLine";
    static constexpr int kNodePrepared = 10;
    static constexpr int kLinePrepared = 3;
    static constexpr float kToastSeconds = 2.5f;
    static constexpr float kMarkSeconds = 0.2f;
    static constexpr int kSkipReward = 0;

    // Set on the template.
    engine::MaterialPtr grey;  // the disabled Undo button's
    engine::Color normalColor = engine::Color::White();
    engine::Color greyColor{0.7f, 0.7f, 0.7f, 1};
    engine::Color easy{0.3f, 0.8f, 0.4f, 1};
    engine::Color medium{1, 0.7f, 0.2f, 1};
    engine::Color hard{1, 0.35f, 0.35f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyButton> Skip;
    engine::Ref<fw::MyButton> Undo;
    engine::Ref<fw::MyTMP> UndoText;
    engine::Ref<fw::MyTMP> Title;
    engine::Ref<hub::LevelUpAnim> LevelUpAnim;
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<engine::Image> Desc;
    engine::Ref<engine::CanvasGroup> Grid_CanvasGroup;
    engine::Ref<TwodotsGrid> Grid_TwodotsGrid;
    engine::Ref<engine::UILineRenderer> Board;
    engine::Ref<engine::RectTransform> LineParent;
    engine::Ref<engine::RectTransform> NodeParent;
    engine::Ref<engine::Image> Wrong;
    engine::Ref<engine::Image> Succeed;

    hub::GameType GetGameType() const override { return hub::GameType::TwoDots; }

    // Called by the grid.
    void ShowWrong(engine::Vector2 point);
    void ShowSuccess();
    void RefreshRevocation() { UpdateUndo(); }
    void HandlerGameFinished();
    void UpdateLevel();
    void LogLevelEvent(const std::string& name, int level);

    int CurrentLevel() const { return _level; }
    const std::string& ConfigName() const { return _config; }
    bool Passed() const { return _passed; }

    void OnUndoClick();
    void OnResetClick();
    void OnSkipClick();
    void OnBackClick();

    // Where level texts come from: by default the page's loader (the game's bundle); tests give
    // their own. A source answers none for a level it cannot give.
    using LevelSource = std::function<std::optional<std::string>(std::string_view name)>;
    static void UseLevelSource(LevelSource source);

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    bool CheckShowwInterstitialAd() override { return _level > 3; }
    void OnRewardEarned(int type) override;

private:
    void InitView();
    void ShowTitle();
    // The level asset read into _data; false (after leaving) when it cannot be.
    bool InitConfig();
    void CreateGame();
    void UpdateUndo();
    void ToNextLevel();
    void DoSkipLevel();
    bool CheckPassedPuzzle() const;
    void LeaveForBadLevel(const std::string& why);
    void PlayMark(engine::Image* mark);
    void OnEvent(int key, fw::EventParams args);
    void OnPassedPuzzle(int key, fw::EventParams args);
    std::string DifficultyName() const;

    std::string _config;
    TwodotsLevelData _data;
    int _level = 1;
    bool _passed = false;
};

// Registers the two-dots types and the panel as the game of type TwoDots.
void RegisterTwoDots();

}  // namespace games::twodots
