#pragma once
// The three game-list entries that have a page but no game: bubble shooter, fruit duel and hammer
// hit. Their pages derive from the panel base directly, so they keep no difficulty, state, events
// or records, and nothing on them reacts to input, closes them or reports an end. The two duel
// pages bind the knife duel's two-sided layout (scores, exit control, countdown) and leave it as
// the template has it: no countdown runs. Fruit duel and hammer hit have no entry in the game
// list (the hub opens no page for them); bubble shooter opens like every game, ignoring its
// arguments. Main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/arcade/knife/knife_countdown.h"
#include "hub/base/circel_exit.h"
#include "hub/base/game_countdown.h"

namespace games::empty {

class BubbleShooterPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"BubbleShooterPanel", 0, 0, "BubbleShooterPanel"};
};

// The boards of the two duel pages: no fields, no behaviour.
class FruitDuelBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPath = "SafeArea/+FruitDuelBoard";
    FruitDuelBoard() : engine::Behaviour(engine::kHookNone) {}
};

class HammerHitBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPath = "SafeArea/+HammerHitBoard";
    HammerHitBoard() : engine::Behaviour(engine::kHookNone) {}
};

// The twelve bound children of a duel page; `Board` is the page's own board type.
template <class Board>
struct DuelPageFields {
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> Board_Image;
    engine::Ref<Board> Board_Board;
    engine::Ref<engine::Image> ScoreBoard;
    engine::Ref<fw::MyTMP> RedScore;
    engine::Ref<fw::MyTMP> BlueScore;
    engine::Ref<engine::Image> Exit_Image;
    engine::Ref<hub::CircelExit> Exit_CircelExit;
    engine::Ref<engine::Image> Countdown_Image;
    engine::Ref<knife::KnifeCountdown> Countdown_KnifeCountdown;
    engine::Ref<engine::CanvasGroup> Countdown_CanvasGroup;
    engine::Ref<hub::GameCountdown> Countdown_GameCountdown;

    // Binds every field by its path under `root` (the board at Board::kPath); false when one is
    // missing.
    bool Bind(const engine::SceneObject& root);
    // How many of the twelve are bound.
    int BoundCount() const;
};

class FruitDuelPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"FruitDuelPanel", 0, 0, "FruitDuelPanel"};
    DuelPageFields<FruitDuelBoard> fields;

protected:
    bool AutoUIInit() override { return fields.Bind(Owner()); }
};

class HammerHitPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"HammerHitPanel", 0, 0, "HammerHitPanel"};
    DuelPageFields<HammerHitBoard> fields;

protected:
    bool AutoUIInit() override { return fields.Bind(Owner()); }
};

// Registers the three pages and their types; bubble shooter as the game of type BubbleShooter.
void RegisterEmptyGames();

}  // namespace games::empty
