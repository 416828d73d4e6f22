/*
 * Draws one tile of the board: its background, the optional star and arrow, and a short flash.
 * Init brings a pooled tile to a plain state, and the Show methods then add colours and marks on
 * top, so they must come after it. The flash runs in a detached coroutine; the counter _eatRun
 * tells that coroutine whether it still owns the flash when it wakes.
 */
#include "games/board/ludo/ludo_road_item.h"

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/tween_kit.h"
#include "games/board/ludo/ludo_road.h"

namespace games::ludo {
namespace {

// A part the template lacks is passed over, so callers need no checks of their own.
void SetShown(engine::Component* c, bool on) {
    if (c) c->Owner().SetActive(on);
}

}  // namespace

const engine::TypeInfo& LudoRoadItem::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<LudoRoadItem>("LudoRoadItem", &hub::NodeBase::StaticType())
                                             .Field("background", &LudoRoadItem::background)
                                             .Field("star", &LudoRoadItem::star)
                                             .Field("arrow", &LudoRoadItem::arrow)
                                             .Field("eat", &LudoRoadItem::eat)
                                             .Field("eatCanvas", &LudoRoadItem::eatCanvas)
                                             .Field("red", &LudoRoadItem::red)
                                             .Field("blue", &LudoRoadItem::blue)
                                             .Field("green", &LudoRoadItem::green)
                                             .Field("yellow", &LudoRoadItem::yellow)
                                             .Field("enterRed", &LudoRoadItem::enterRed)
                                             .Field("enterBlue", &LudoRoadItem::enterBlue)
                                             .Field("enterGreen", &LudoRoadItem::enterGreen)
                                             .Field("enterYellow", &LudoRoadItem::enterYellow)
                                             .Field("enterStarRed", &LudoRoadItem::enterStarRed)
                                             .Field("enterStarBlue", &LudoRoadItem::enterStarBlue)
                                             .Field("enterStarGreen", &LudoRoadItem::enterStarGreen)
                                             .Field("enterStarYellow", &LudoRoadItem::enterStarYellow)
                                             .Field("arrowRed", &LudoRoadItem::arrowRed)
                                             .Field("arrowBlue", &LudoRoadItem::arrowBlue)
                                             .Field("arrowGreen", &LudoRoadItem::arrowGreen)
                                             .Field("arrowYellow", &LudoRoadItem::arrowYellow);
    return info;
}

void LudoRoadItem::Init(int row, int column) {
    _row = row;
    _column = column;
    _isValid = IsRoadTile(row, column);
    // Only the background is hidden for the corner yards and the centre; the tile itself stays in
    // the grid and can still be looked up and flash.
    SetShown(background.Get(), _isValid);
    Fill({1, 1, 1, 1});
    SetShown(star.Get(), false);
    SetShown(arrow.Get(), false);
    SetShown(eat.Get(), false);
    // Makes any flash routine still waiting from earlier use of the tile out of date, so it cannot
    // hide a flash started after this.
    ++_eatRun;
    CG().SetAlpha(1);
}

void LudoRoadItem::Fill(engine::Color color) {
    if (engine::Image* b = background.Get()) b->SetColor(color);
}

void LudoRoadItem::ShowRedRoad() { Fill(red); }
void LudoRoadItem::ShowBlueRoad() { Fill(blue); }
void LudoRoadItem::ShowGreenRoad() { Fill(green); }
void LudoRoadItem::ShowYellowRoad() { Fill(yellow); }

void LudoRoadItem::ShowRedArrow() {
    if (engine::Image* a = arrow.Get()) {
        a->SetColor(arrowRed);
        // Turned half round, because red's arrow sits on the bottom edge and blue's on the top;
        // ShowBlueArrow leaves the rotation alone.
        a->GetTransform().SetLocalEulerAngles({0, 0, 180});
        a->Owner().SetActive(true);
    }
}

void LudoRoadItem::ShowBlueArrow() {
    if (engine::Image* a = arrow.Get()) {
        a->SetColor(arrowBlue);
        a->Owner().SetActive(true);
    }
}

// Shared by the four start cells, which differ only in their two colours. The fill is applied even
// when the tile has no star.
void LudoRoadItem::Enter(engine::Color fill, engine::Color starTint) {
    Fill(fill);
    if (engine::Image* s = star.Get()) {
        s->SetColor(starTint);
        s->Owner().SetActive(true);
    }
}

void LudoRoadItem::ShowRedEnter() { Enter(enterRed, enterStarRed); }
void LudoRoadItem::ShowBlueEnter() { Enter(enterBlue, enterStarBlue); }
void LudoRoadItem::ShowGreenEnter() { Enter(enterGreen, enterStarGreen); }
void LudoRoadItem::ShowYellowEnter() { Enter(enterYellow, enterStarYellow); }

// Shows the flash at full strength, fades it out after a delay and leaves the hiding to
// EatRoutine, so it returns at once. Without a flash image nothing happens.
void LudoRoadItem::ShowEat(int sortingOrder) {
    engine::Image* flash = eat.Get();
    if (!flash) return;
    flash->Owner().SetActive(true);
    if (engine::Canvas* canvas = eatCanvas.Get()) {
        // With its own sorting, the flash is drawn at the order the caller asks for instead of the
        // tile's place in the parent canvas.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(sortingOrder);
    }
    // An earlier fade ends at alpha 0, so the colour has to be restored or a second flash would
    // not be seen.
    flash->SetColor({1, 1, 1, 1});
    fw::TweenKit::DoFade(*flash, 0, kEatFadeSeconds).SetDelay(kEatDelay);
    EatRoutine().Forget();
}

engine::Task<> LudoRoadItem::EatRoutine() {
    // Each run takes a new number. If run 1 is waiting when run 2 starts, run 1 wakes, finds 2 in
    // _eatRun and leaves the newer flash on; run 2 then hides it.
    const int run = ++_eatRun;
    co_await engine::Delay(kEatSeconds);
    if (run == _eatRun) SetShown(eat.Get(), false);
}

// These three report the active flag of the part's own object, and false when the part is missing.
// A flash that has faded out still counts as shown until EatRoutine hides it.
bool LudoRoadItem::EatShown() const { return eat.Get() && eat.Get()->Owner().ActiveSelf(); }
bool LudoRoadItem::StarShown() const { return star.Get() && star.Get()->Owner().ActiveSelf(); }
bool LudoRoadItem::ArrowShown() const { return arrow.Get() && arrow.Get()->Owner().ActiveSelf(); }

void LudoRoadItem::Reset() {
    hub::NodeBase::Reset();
    SetShown(eat.Get(), false);
    // The flash is already hidden, so the waiting routine is cancelled by number, as in Init.
    ++_eatRun;
}

}  // namespace games::ludo
