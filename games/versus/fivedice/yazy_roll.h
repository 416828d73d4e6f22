#pragma once
// YazyRoll: the roll control of the five-dice game: the roll button over a background in the
// colour of the side to move, and three marks for the rolls of the turn (used marks in the side's
// sprite; all three grey, and the background grey, once the third roll is made). A click on the
// button raises OnRoll. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/my_button.h"

namespace games::fivedice {

class YazyRoll : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kGreySeconds = 0.2f;
    static constexpr float kTurnSeconds = 0.3f;

    YazyRoll() : engine::Behaviour(engine::kHookNone) {}

    engine::ListenerList<> OnRoll;

    // Parts of the control's layout (not owned).
    engine::Ref<engine::Image> background;
    engine::Ref<fw::MyButton> roll;
    engine::Ref<engine::Image> count1;
    engine::Ref<engine::Image> count2;
    engine::Ref<engine::Image> count3;
    engine::SpritePtr countNormal;
    engine::SpritePtr countRed;
    engine::SpritePtr countBlue;
    engine::SpritePtr countGrey;
    engine::Color red{0.78f, 0.16f, 0.16f, 1};
    engine::Color blue{0.18f, 0.44f, 0.82f, 1};
    engine::Color grey{0.45f, 0.45f, 0.45f, 1};

    // The side's colour at once, its marks for `count` rolls, the button on.
    void Init(bool isRed, int count);
    // The marks for `count` rolls, then the button on exactly when count is not 3.
    void UpdateRoll(bool isRed, int count);
    void UpdateCount(bool isRed, int count);
    void UpdateCanRoll(bool enabled);
    // The background tweens to the side's colour.
    void UpdateTurn(bool isRed);

    bool CanRoll() const;

protected:
    void Awake() override;
};

}  // namespace games::fivedice
