/*
 * Builds the page and throws stones on request. RegisterMancala makes the shapes and registers the
 * types, then ties the panel to its game type. On opening, AutoUIInit fills the bound children,
 * OnUIInit sets the world's gravity and InitEvents connects the buttons. Each press of Test then
 * copies the stone template under the box, places the copy on a circle around it, records it in
 * _list and hands it the box's position as its target.
 */
#include "games/board/mancala/mancala_panel.h"

#include <cmath>

#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_factory.h"
#include "framework/ui/ui_bind_table.h"
#include "games/common/engine_random_draw.h"
#include "hub/nav/game_helper.h"

namespace games::mancala {

const engine::TypeInfo& MancalaPanel::StaticType() {
    // box and dot are listed here by name because no path in AutoUIInit sets them.
    static const engine::TypeInfo info = engine::TypeInfo::Make<MancalaPanel>("MancalaPanel", &hub::SubGameBasePanel::StaticType())
                                             .Field("box", &MancalaPanel::box)
                                             .Field("dot", &MancalaPanel::dot);
    return info;
}

void RegisterMancala() {
    // The shapes the template names: the board, the box, the buttons and the stones.
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    // The stone's body and collider.
    engine::RegisterPhysicsTypes();
    for (const engine::TypeInfo* t : {&MancalaPanel::StaticType(), &MancalaDot::StaticType(), &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<MancalaPanel>(hub::GameType::Mancala);
}

bool MancalaPanel::AutoUIInit() {
    // The table is built once, at the first call, and applied to each panel after that. A path
    // that appears twice fills two references of different component types from the same node,
    // such as the image and the canvas group of a banner.
    static const fw::UIBindTable<MancalaPanel> table =
        fw::UIBindTable<MancalaPanel>()
            .Bind("+Background", &MancalaPanel::Background)
            .Bind("SafeArea/Content/+GameBoard", &MancalaPanel::GameBoard)
            .Bind("SafeArea/+Back", &MancalaPanel::Back)
            .Bind("SafeArea/+ScoreBoard", &MancalaPanel::ScoreBoard)
            .Bind("SafeArea/+ScoreBoard/You/+YouScore", &MancalaPanel::YouScore)
            .Bind("SafeArea/+ScoreBoard/Bot/+BotScore", &MancalaPanel::BotScore)
            .Bind("SafeArea/+BotTurn", &MancalaPanel::BotTurn_Image)
            .Bind("SafeArea/+BotTurn", &MancalaPanel::BotTurn_Fade)
            .Bind("SafeArea/+ScoreBoard2", &MancalaPanel::ScoreBoard2)
            .Bind("SafeArea/+ScoreBoard2/Board/+RedScore", &MancalaPanel::RedScore)
            .Bind("SafeArea/+ScoreBoard2/Board/+BlueScore", &MancalaPanel::BlueScore)
            .Bind("SafeArea/+Exit", &MancalaPanel::Exit_Image)
            .Bind("SafeArea/+Exit", &MancalaPanel::Exit_CircelExit)
            .Bind("SafeArea/+Test", &MancalaPanel::Test)
            .Bind("Turn/+BlueTurn", &MancalaPanel::BlueTurn_Image)
            .Bind("Turn/+BlueTurn", &MancalaPanel::BlueTurn_Fade)
            .Bind("Turn/+RedTurn", &MancalaPanel::RedTurn_Image)
            .Bind("Turn/+RedTurn", &MancalaPanel::RedTurn_Fade);
    return table.Apply(Owner(), *this);
}

void MancalaPanel::OnUIInit() {
    hub::SubGameBasePanel::OnUIInit();
    // A setting of the whole world, left as it is when the panel closes.
    engine::Physics2D::SetGravity({0, 0});
}

void MancalaPanel::InitEvents() {
    // AddUnique keeps a repeated call from connecting the same handler twice, which would throw
    // two stones for one press.
    if (fw::MyButton* back = Back.Get()) back->onClick.AddUnique(engine::BindDelegate<void()>(this, &MancalaPanel::OnBackClick));
    if (fw::MyButton* test = Test.Get()) test->onClick.AddUnique(engine::BindDelegate<void()>(this, &MancalaPanel::OnTestClick));
}

void MancalaPanel::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

void MancalaPanel::OnBackClick() { ToHome(true); }

// The angle is in degrees and is converted for cos and sin. From origin (0, 0, 0) with distance
// 500, an angle of 90 gives about (0, 500, 0). The z of the origin is not carried over.
engine::Vector3 MancalaPanel::GetMovedPosition(engine::Vector3 origin, float distance, float angle) {
    const float a = angle * engine::kDeg2Rad;
    return {origin.x + std::cos(a) * distance, origin.y + std::sin(a) * distance, 0};
}

// References whose stone is gone are skipped, so the result can be shorter than _list.
std::vector<MancalaDot*> MancalaPanel::Stones() const {
    std::vector<MancalaDot*> out;
    for (const auto& ref : _list)
        if (MancalaDot* stone = ref.Get()) out.push_back(stone);
    return out;
}

void MancalaPanel::OnTestClick() {
    engine::RectTransform* target = box.Get();
    const engine::SceneObject* stone = dot.Get();
    if (!target || !stone) {
        engine::log::Error("MancalaPanel: no box or no stone template: nothing to throw");
        return;
    }
    engine::SceneObject& copy = engine::Instantiate(*stone, &target->Owner(), false);
    copy.SetActive(true);
    engine::Transform& t = copy.GetTransform();
    t.SetLocalScale({1, 1, 1});
    // Made at the first throw, unless SetRandomDraw has already supplied a source.
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    // A point in the box's own frame, since the stone is the box's child: origin (0, 0, 0) is the
    // box's pivot.
    const engine::Vector3 at = GetMovedPosition({0, 0, 0}, kThrowDistance, static_cast<float>(_random->Range(0, 360)));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&t)) {
        // Through the anchored position, which a rectangle fresh from a template keeps.
        const engine::Vector2 reference = rect->LocalPosition().xy() - rect->AnchoredPosition();
        // The reference is the fixed gap between local and anchored position, so taking it off
        // makes the local position come out as the chosen point. With local x 10 and anchored x 30
        // the gap is -20; for a wanted 500 the anchored x becomes 520, and 520 - 20 is 500.
        rect->SetAnchoredPosition(at.xy() - reference);
    } else {
        t.SetLocalPosition(at);
    }
    MancalaDot* thrown = copy.GetComponent<MancalaDot>();
    if (!thrown) {
        engine::log::Error("MancalaPanel: the stone template has no MancalaDot");
        return;
    }
    _list.emplace_back(*thrown);
    // MoveTo wants a world point, so this is the box's world position, unlike the local start
    // above.
    thrown->MoveTo(target->Position());
}

}  // namespace games::mancala
