#pragma once
// ColorConnectPanel: the game panel of colour connect, opened by the hub with (list entry,
// difficulty, model). It opens on the stored level of the difficulty, loads the level asset and
// has its board build it; a solved level stores level + 1 before the hub's banner, whose next
// puzzle starts the next level (with a hint more on every fifth, and an interstitial from level 4
// on). The hint button redraws one colour and uses one of the hints that all difficulties share;
// with none left it asks for a rewarded advertisement, whose payout redraws without using one.
// A level that cannot be loaded logs one error naming it, shows the coming-soon toast and goes
// back to the info page, storing nothing. Built anew at each opening; main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/levels/colorconnect/color_connect_grid.h"
#include "games/levels/colorconnect/robotic_data.h"
#include "hub/base/level_up_anim.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::colorconnect {

class ColorConnectPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"ColorConnectPanel", 0, 0, "ColorConnectPanel"};
    static constexpr const char* kCellTemplate = "ColorConnectCell";
    static constexpr const char* kBgTemplate = "ColorConnectCellBackground";
    static constexpr float kToastSeconds = 2.5f;
    static constexpr int kHintLevelStep = 5;  // a hint more on reaching each multiple
    static constexpr float kRingSize = 280;
    static constexpr float kRingSeconds = 0.9f;
    static constexpr float kRingStagger = 0.4f;

    // Tints of the difficulty label (set in the template).
    engine::Color easy{0.3f, 0.8f, 0.4f, 1};
    engine::Color medium{1, 0.7f, 0.2f, 1};
    engine::Color hard{1, 0.35f, 0.35f, 1};

    // The current level's pairs, in level order.
    std::vector<RoboticFlowEdge> edges;
    std::vector<engine::Color> nodeColors;
    std::vector<engine::Color> highLightColors;

    // Bound children (the panel's layout; none owned).
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyButton> Hint;
    engine::Ref<engine::Image> Ads;
    engine::Ref<engine::Image> Count;
    engine::Ref<fw::MyTMP> HintCount;
    engine::Ref<engine::Image> HintCircle1_Image;
    engine::Ref<engine::CanvasGroup> HintCircle1_CanvasGroup;
    engine::Ref<engine::Image> HintCircle2_Image;
    engine::Ref<engine::CanvasGroup> HintCircle2_CanvasGroup;
    engine::Ref<engine::Image> HintCircle3_Image;
    engine::Ref<engine::CanvasGroup> HintCircle3_CanvasGroup;
    engine::Ref<fw::MyTMP> Title;
    engine::Ref<hub::LevelUpAnim> LevelUpAnim;
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<engine::Image> Desc;
    engine::Ref<fw::MyTMP> DescText;
    engine::Ref<ColorConnectGrid> Grid;

    hub::GameType GetGameType() const override { return hub::GameType::ColorConnect; }

    // The colours of colour id k (the lists repeat after twelve).
    engine::Color NodeColor(int colorId) const;
    engine::Color HighLightColor(int colorId) const;

    // Called by the board.
    void HandlerGameFinished();
    void UpdateNextLevel();
    void LogLevelEvent(const std::string& name, int level);

    int CurrentLevel() const { return _level; }
    const std::string& ConfigName() const { return _config; }

    void OnHintClick();
    void OnBackClick();
    void OnResetClick();

    // Where level texts come from: by default the page's loader (the level bundle); tests give
    // their own. A source answers none for a level it cannot give.
    using LevelSource = std::function<std::optional<std::string>(std::string_view name)>;
    static void UseLevelSource(LevelSource source);

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void OnClose() override;
    void InitEvents() override;
    void RemoveEvents() override;
    bool CheckShowwInterstitialAd() override { return _level > 3; }
    void OnRewardEarned(int type) override;

private:
    void InitColors();
    void InitView();
    void ShowTitle();
    void UpdateHint();
    // The level asset read into _data and edges; false (after leaving) when it cannot be.
    bool InitConfig();
    void CreateGame();
    engine::Task<> CreateGameRoutine();
    void ToNextLevel();
    void AddHint();
    void PlayAddHintAnim();
    void LeaveForBadLevel(const std::string& why);
    void OnEvent(int key, fw::EventParams args);
    void OnPassedPuzzle(int key, fw::EventParams args);
    std::string DifficultyName() const;

    std::string _config;
    RoboticData _data;
    int _level = 1;
    std::shared_ptr<engine::CancellationTokenSource> _build;  // the board build's, from the panel's sources
};

// Registers the colour-connect types and the panel as the game of type ColorConnect.
void RegisterColorConnect();

}  // namespace games::colorconnect
