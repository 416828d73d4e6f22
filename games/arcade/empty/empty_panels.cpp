/*
 * Supplies the type descriptions, field binding and registration for a group of game panels and
 * boards. RegisterEmptyGames hands the descriptions to the engine's registry and the panels to the
 * UI tables. The two duel pages share one template, DuelPageFields, which fills its fields from a
 * scene object and differs between them only by the board type. Each description names its base
 * type by calling that type's StaticType.
 */
#include "games/arcade/empty/empty_panels.h"

#include "framework/ui/ui_bind_table.h"
#include "hub/nav/game_helper.h"

namespace games::empty {

// The description is a function-local static, built on the first call. The base description is
// fetched during that call, so the order in which source files initialise their globals doesn't
// matter, and the returned reference stays valid for later callers.
const engine::TypeInfo& BubbleShooterPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<BubbleShooterPanel>("BubbleShooterPanel", &fw::AbstractPanel::StaticType());
    return info;
}

// A board is described as an engine Behaviour, while the panels are described as AbstractPanel
// types.
const engine::TypeInfo& FruitDuelBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<FruitDuelBoard>("FruitDuelBoard", &engine::Behaviour::StaticType());
    return info;
}

const engine::TypeInfo& HammerHitBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<HammerHitBoard>("HammerHitBoard", &engine::Behaviour::StaticType());
    return info;
}

const engine::TypeInfo& FruitDuelPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<FruitDuelPanel>("FruitDuelPanel", &fw::AbstractPanel::StaticType());
    return info;
}

const engine::TypeInfo& HammerHitPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<HammerHitPanel>("HammerHitPanel", &fw::AbstractPanel::StaticType());
    return info;
}

// Fills the fields of this object from the scene under root and passes on the result of Apply.
// Several fields may share one path, as the four on UI/+Countdown do, and the board's path comes
// from Board::kPath.
template <class Board>
bool DuelPageFields<Board>::Bind(const engine::SceneObject& root) {
    using Fields = DuelPageFields<Board>;
    // Built once for each board type and then reused. It holds member pointers, not addresses
    // inside one object, so the same table serves every instance.
    static const fw::UIBindTable<Fields> table = fw::UIBindTable<Fields>()
                                                     .Bind("+Background", &Fields::Background)
                                                     .Bind(Board::kPath, &Fields::Board_Image)
                                                     .Bind(Board::kPath, &Fields::Board_Board)
                                                     .Bind("UI/+ScoreBoard", &Fields::ScoreBoard)
                                                     .Bind("UI/+ScoreBoard/Board/+RedScore", &Fields::RedScore)
                                                     .Bind("UI/+ScoreBoard/Board/+BlueScore", &Fields::BlueScore)
                                                     .Bind("UI/+Exit", &Fields::Exit_Image)
                                                     .Bind("UI/+Exit", &Fields::Exit_CircelExit)
                                                     .Bind("UI/+Countdown", &Fields::Countdown_Image)
                                                     .Bind("UI/+Countdown", &Fields::Countdown_KnifeCountdown)
                                                     .Bind("UI/+Countdown", &Fields::Countdown_CanvasGroup)
                                                     .Bind("UI/+Countdown", &Fields::Countdown_GameCountdown);
    return table.Apply(root, *this);
}

// Counts the fields that are set, from 0 to 12, which shows how complete a binding is. The list
// matches the bind table entry for entry, so a new field has to be added to both.
template <class Board>
int DuelPageFields<Board>::BoundCount() const {
    int n = 0;
    for (const bool bound : {Background.Get() != nullptr, Board_Image.Get() != nullptr, Board_Board.Get() != nullptr,
                             ScoreBoard.Get() != nullptr, RedScore.Get() != nullptr, BlueScore.Get() != nullptr,
                             Exit_Image.Get() != nullptr, Exit_CircelExit.Get() != nullptr, Countdown_Image.Get() != nullptr,
                             Countdown_KnifeCountdown.Get() != nullptr, Countdown_CanvasGroup.Get() != nullptr,
                             Countdown_GameCountdown.Get() != nullptr}) {
        n += bound ? 1 : 0;
    }
    return n;
}

// The template bodies live in this source file, so other files can link only against the
// instantiations named here. Another board type needs its own line.
template struct DuelPageFields<FruitDuelBoard>;
template struct DuelPageFields<HammerHitBoard>;

void RegisterEmptyGames() {
    // The loop goes over pointers because an initializer list can't hold references. Types from
    // the knife and hub namespaces are registered along with this namespace's own.
    for (const engine::TypeInfo* t : {&BubbleShooterPanel::StaticType(), &FruitDuelPanel::StaticType(), &HammerHitPanel::StaticType(),
                                      &FruitDuelBoard::StaticType(), &HammerHitBoard::StaticType(),
                                      &knife::KnifeCountdown::StaticType(), &hub::GameCountdown::StaticType(),
                                      &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    // This panel is registered under a game type, while the two duel panels go straight into the
    // UI data table without one.
    hub::GameHelper::RegisterGamePanel<BubbleShooterPanel>(hub::GameType::BubbleShooter);
    fw::UIDataTable::Register<FruitDuelPanel>();
    fw::UIDataTable::Register<HammerHitPanel>();
}

}  // namespace games::empty
