#pragma once
// WaterSortPanel: the game panel of water sort, opened by the hub with (list entry, difficulty,
// model). It plays the levels of one difficulty one after another: it reads the stored level,
// starts it on its board, offers five undos per level (five more per rewarded advertisement), one
// extra tube per level by advertisement and restart, stores level + 1 when a level is solved
// (before the hub's banner), and starts the next level when the banner leads on (with an
// interstitial from level 4 on). A stuck position ends nothing: undo, the tube or restart lead on.
// Undo waits until no tube is pouring or receiving, so a pour's end never clears what an undo put
// back. A level the table lacks logs one error, shows the coming-soon toast and goes back to the
// info page, storing nothing. Built anew at each opening; main thread only.

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/levels/watersort/bottle_board.h"
#include "games/levels/watersort/water_sort_levels.h"
#include "hub/base/level_up_anim.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/constants.h"

namespace games::watersort {

class WaterSortPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"WaterSortPanel", 0, 0, "WaterSortPanel"};
    static constexpr int RewardTypeUndo = 1;
    static constexpr int RewardTypeTube = 2;
    static constexpr float kToastSeconds = 2.5f;

    // Set on the template.
    engine::Color easy{0.3f, 0.8f, 0.4f, 1};
    engine::Color medium{1, 0.7f, 0.2f, 1};
    engine::Color hard{1, 0.35f, 0.35f, 1};
    engine::MaterialPtr grey;  // the used-up tube button's
    engine::Color normalColor = engine::Color::White();
    engine::Color greyColor{0.7f, 0.7f, 0.7f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<fw::MyButton> Tube;
    engine::Ref<engine::Image> TubeAds;
    engine::Ref<fw::MyTMP> TubeText;
    engine::Ref<fw::MyButton> Undo;
    engine::Ref<engine::Image> UndoAds_Image;
    engine::Ref<engine::Image> Count;
    engine::Ref<fw::MyTMP> UndoCountText;
    engine::Ref<fw::MyTMP> UndoText;
    engine::Ref<fw::MyTMP> Title;
    engine::Ref<hub::LevelUpAnim> LevelUpAnim;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<BottleBoard> BottleBoard_BottleBoard;

    hub::GameType GetGameType() const override { return hub::GameType::WaterSort; }

    int CurrentLevel() const { return _level; }
    int UndoCount() const { return _undoCount; }
    int ExtraTubes() const { return _tube; }

    void OnBackClick();
    void OnUndoClick();
    void OnResetClick();
    void OnTubeClick();
    void OnGameFinished(bool solved);

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    bool CheckShowwInterstitialAd() override { return _level > 3; }
    void OnRewardEarned(int type) override;

private:
    void ShowTitle();
    void UpdateUndoCount();
    void UpdateTube();
    // The current level's record into _config; false (after leaving) when the table lacks it.
    bool LoadLevel();
    void CreateGame();
    void OnEvent(int key, fw::EventParams args);
    void OnPassedPuzzle(int key, fw::EventParams args);
    void LogLevelEvent(const std::string& name);
    std::string DifficultyName() const;

    int _level = 1;
    int _undoCount = hub::Constants::WaterSortUndoCount;
    int _tube = 0;
    LevelsItem _config;
    engine::MaterialPtr m_TubeMaterial;  // the tube button's own, kept for when it is greyed
};

// Registers the water-sort types, the liquid shader and the panel as the game of type WaterSort.
void RegisterWaterSort();

}  // namespace games::watersort
