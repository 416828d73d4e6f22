#pragma once
// LudoRoadItem: one pooled tile of the ludo grid: its background (white on the road, the colour's
// fill on a home column or start cell, hidden in the corner yards and the centre block), the start
// star, the home arrow and the capture flash, drawn above the pieces on its own canvas. Tweens and
// the flash's timed step are tied to the tile. Main thread only.

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "hub/base/node_base.h"

namespace games::ludo {

class LudoRoadItem : public hub::NodeBase {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kEatDelay = 0.15f;
    static constexpr float kEatFadeSeconds = 0.5f;
    static constexpr float kEatSeconds = 0.65f;

    LudoRoadItem() = default;

    engine::Ref<engine::Image> background;  // parts of the tile, not owned
    engine::Ref<engine::Image> star;
    engine::Ref<engine::Image> arrow;
    engine::Ref<engine::Image> eat;
    engine::Ref<engine::Canvas> eatCanvas;
    engine::Color red{0.9f, 0.3f, 0.3f, 1}, blue{0.3f, 0.5f, 0.9f, 1}, green{0.3f, 0.7f, 0.4f, 1}, yellow{0.95f, 0.8f, 0.3f, 1};
    engine::Color enterRed = red, enterBlue = blue, enterGreen = green, enterYellow = yellow;
    engine::Color enterStarRed{1, 1, 1, 1}, enterStarBlue{1, 1, 1, 1}, enterStarGreen{1, 1, 1, 1}, enterStarYellow{1, 1, 1, 1};
    engine::Color arrowRed = red, arrowBlue = blue, arrowGreen = green, arrowYellow = yellow;

    // Resets the tile for (row, column): white background on the cross, none elsewhere; star,
    // arrow and flash hidden; fully shown.
    void Init(int row, int column);
    bool IsValid() const { return _isValid; }
    int Row() const { return _row; }
    int Column() const { return _column; }

    void ShowRedRoad();
    void ShowBlueRoad();
    void ShowGreenRoad();
    void ShowYellowRoad();
    void ShowRedArrow();   // turned 180 degrees
    void ShowBlueArrow();  // as the template has it
    void ShowRedEnter();
    void ShowBlueEnter();
    void ShowGreenEnter();
    void ShowYellowEnter();
    // The capture flash over `sortingOrder`: opaque white, fading out over 0.5 s after 0.15 s,
    // hidden after 0.65 s.
    void ShowEat(int sortingOrder);
    bool EatShown() const;
    bool StarShown() const;
    bool ArrowShown() const;

    void Reset() override;

private:
    void Fill(engine::Color color);
    void Enter(engine::Color fill, engine::Color starTint);
    engine::Task<> EatRoutine();

    bool _isValid = false;
    int _row = 0;
    int _column = 0;
    int _eatRun = 0;  // the flash under way; an older one ends without hiding a newer one
};

}  // namespace games::ludo
