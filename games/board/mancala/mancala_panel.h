#pragma once
// MancalaPanel: the page of game type Mancala, a physics test with no mancala rules (no pits,
// turns, scores, saved game or result). When its UI is built it switches the 2D gravity off (and
// leaves it off: the next physics page sets its own). Each press of Test makes one stone under the
// box, 500 units from its centre at a random whole angle, and throws it into the box in 0.5 s;
// the physics then pushes the stones apart. They stay until the panel closes. Back returns to the
// game's info page. The score boards, banners and hold-to-exit control are bound and left as the
// template has them. Built anew at each opening; main thread only.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/board/mancala/mancala_dot.h"
#include "games/common/random_draw.h"
#include "hub/base/circel_exit.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::mancala {

class MancalaPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"MancalaPanel", 0, 0, "MancalaPanel"};
    static constexpr float kThrowDistance = 500;  // units from the box's centre, in the box's frame

    // Template nodes (not owned): the target box, under which stones are made, and the stone.
    engine::Ref<engine::RectTransform> box;
    engine::Ref<engine::SceneObject> dot;

    // Bound children (the panel's layout; none owned).
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> GameBoard;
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
    engine::Ref<fw::MyButton> Test;
    engine::Ref<engine::Image> BlueTurn_Image;
    engine::Ref<engine::CanvasGroup> BlueTurn_Fade;
    engine::Ref<engine::Image> RedTurn_Image;
    engine::Ref<engine::CanvasGroup> RedTurn_Fade;

    hub::GameType GetGameType() const override { return hub::GameType::Mancala; }

    void OnBackClick();
    void OnTestClick();
    // (origin.x + cos a * distance, origin.y + sin a * distance, 0) for an angle a in degrees.
    static engine::Vector3 GetMovedPosition(engine::Vector3 origin, float distance, float angle);

    // The stones made so far, in order.
    std::vector<MancalaDot*> Stones() const;
    // The source of the throws' angles (the engine's seeded source by default; tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void InitEvents() override;
    void RemoveEvents() override {}

private:
    std::vector<engine::Ref<MancalaDot>> _list;
    std::unique_ptr<RandomDraw> _random;
};

// Registers the mancala types and the panel as the game of type Mancala.
void RegisterMancala();

}  // namespace games::mancala
