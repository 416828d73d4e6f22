#pragma once
// NumberPuzzlePanel: the number puzzle's game panel, opened by the hub with (list entry,
// difficulty, mode). It adds the tile pool, shows the difficulty in its colour, starts a level of
// its board at the opening and on Reset, Next and New, asks whether to continue a restored level,
// saves a running level that was played (or restored) on Back and shows the success mark at a
// win. Reset starts a new level at once and offers an interstitial, as Next does. Back does
// nothing in the second between a win and its result. Built anew at each opening; main thread
// only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/logic/numberpuzzle/number_puzzle_grid.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::numberpuzzle {

class NumberPuzzlePanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"NumberPuzzlePanel", 0, 0, "NumberPuzzlePanel"};
    static constexpr const char* kItemTemplate = "NumberPuzzleItem";
    static constexpr float kSuccessSeconds = 0.2f;  // in, the pause, and out

    // The difficulty label's colours (set in the template).
    engine::Color easy{0.3f, 0.85f, 0.4f, 1};
    engine::Color medium{1, 0.72f, 0, 1};
    engine::Color hard{1, 0.35f, 0.37f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> gridBg;
    engine::Ref<NumberPuzzleGrid> grid;
    engine::Ref<engine::Image> Succeed;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<fw::MyTMP> Difficulty;

    hub::GameType GetGameType() const override { return hub::GameType::NumberPuzzle; }

    void CreateGame();
    // The success mark grows in (0.2 s, back-out) and, 0.2 s later, shrinks away (0.2 s, back-in).
    void ShowSuccess();
    void HandlerGameFinished();

    void OnBackClick();
    void OnResetClick();

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitView();
    void OnPlayNextEvent(int key, fw::EventParams args);
    void OnHasCacheEvent(int key, fw::EventParams args);
    void OnContinueGameEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);
};

// Registers the number puzzle's types, the shapes its templates name, and the panel as the game
// of type NumberPuzzle.
void RegisterNumberPuzzle();

}  // namespace games::numberpuzzle
