#pragma once
// MemoryPanel: the game panel of memory, opened by the hub with (list entry, difficulty, mode).
// It adds the card pool "MemoryItemPool" from the bundle template "MemoryCard" when its UI is
// built and removes it when it closes. Mode Bot shows the You/Bot score board and the back button,
// mode Friend the red/blue score board and the hold-to-exit control. It starts games on its board
// (the rows for its difficulty and mode), shows whose turn it is through the hub's two-sided
// TurnDisplay and the scores, and answers the result dialog: PlayAgain deals a new game on this
// panel (the scores read 0 and 0 at once), ToHome closes it. Back and the exit control go back to
// the game's info page without asking. Memory keeps no saved game. Built anew at each opening;
// main thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/versus/memory/memory_board.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"
#include "hub/base/turn_display.h"

namespace games::memory {

class MemoryPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"MemoryPanel", 0, 0, "MemoryPanel"};
    static constexpr const char* kCardTemplate = "MemoryCard";

    // The background colours of red's and blue's turns (set in the template).
    engine::Color red{0.93f, 0.36f, 0.36f, 1};
    engine::Color blue{0.30f, 0.55f, 0.93f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<MemoryBoard> GameBoard;
    engine::Ref<fw::MyButton> Back;
    engine::Ref<engine::Image> ScoreBoard;
    engine::Ref<fw::MyTMP> YouScore;
    engine::Ref<fw::MyTMP> BotScore;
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

    hub::GameType GetGameType() const override { return hub::GameType::Memory; }

    void OnBackClick();
    void OnExitClick();
    void UpdateScore(int r, int b);
    void UpdateTurn(bool redTurn);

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
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);

    hub::TurnDisplay m_Turns;  // over Background and the three banners
};

// Registers the memory types and the panel as the game of type Memory.
void RegisterMemory();

}  // namespace games::memory
