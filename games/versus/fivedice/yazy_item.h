#pragma once
// YazyItem: one row of the five-dice score card: the category's title (a touch on it asks for the
// category's explanation) and one cell per side, each a button over a background with the value
// text and a burst effect. A cell shows a blank before a roll, the side's candidate value over the
// lockable sprite once the dice are scored, and its locked value in the side's locked colour.
// During a turn the other side's free cells take that side's turn colour. Clicks on a cell raise
// OnYazyRedLocked / OnYazyBlueLocked with the row's index unless that cell is locked; the board
// decides what they do. Main thread only.

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/versus/fivedice/yazy_flash.h"

namespace games::fivedice {

// The title's touch area: raises OnTouchDown when a pointer goes down on it.
class YazyRuleTouch : public engine::Behaviour, public engine::IPointerDownHandler {
    TOVEX_COMPONENT_TYPE()

public:
    YazyRuleTouch() : engine::Behaviour(engine::kHookNone) {}
    engine::ListenerList<> OnTouchDown;
    void OnPointerDown(engine::PointerEventData& /*e*/) override { OnTouchDown.Invoke(); }
};

class YazyItem : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    YazyItem() : engine::Behaviour(engine::kHookNone) {}

    engine::ListenerList<int> OnYazyItemRuleClick;
    engine::ListenerList<int> OnYazyRedLocked;
    engine::ListenerList<int> OnYazyBlueLocked;

    // Parts of the row's layout (not owned).
    engine::Ref<YazyRuleTouch> rule;
    engine::Ref<fw::MyButton> red;
    engine::Ref<fw::MyButton> blue;
    engine::Ref<fw::MyTMP> redNum;
    engine::Ref<fw::MyTMP> blueNum;
    engine::Ref<engine::Image> redBg;
    engine::Ref<engine::Image> blueBg;
    engine::Ref<YazyFlash> redParticle;
    engine::Ref<YazyFlash> blueParticle;
    engine::SpritePtr lockedSpr;  // behind a lockable value
    engine::Color redNormal{1, 1, 1, 1};
    engine::Color redLocked{0.78f, 0.16f, 0.16f, 1};
    engine::Color redTurn{0.9f, 0.9f, 0.9f, 1};
    engine::Color blueNormal{1, 1, 1, 1};
    engine::Color blueLocked{0.18f, 0.44f, 0.82f, 1};
    engine::Color blueTurn{0.9f, 0.9f, 0.9f, 1};
    engine::Color numCanLock{0.1f, 0.1f, 0.1f, 1};
    engine::Color numLocked{1, 1, 1, 1};

    void Init(int index) { _index = index; }
    int Index() const { return _index; }

    // Both cells blank, free and in their normal colour.
    void Reset();
    // The start of a turn of `isRed`: its locked cell keeps the locked look, its free cell is
    // blank, and the other side's free cell is blank in that side's turn colour.
    void UpdateToNormal(bool isRed);
    // The candidate `value` of the side's free cell, over the lockable sprite.
    void UpdateNumber(bool isRed, int value);
    // Locks the side's cell with its candidate: the locked look and the burst.
    void UpdateToLock(bool isRed);
    void UpdateToLocked(bool isRed);
    void PlayTouchAnim(bool isRed);

    int RedNumber() const { return _redNumber; }
    int BlueNumber() const { return _blueNumber; }
    bool IsRedLocked() const { return _redLocked; }
    bool IsBlueLocked() const { return _blueLocked; }

protected:
    void Awake() override;

private:
    void OnRedClick();
    void OnBlueClick();
    void ShowCell(bool isRed, const std::string& text, engine::Color background, engine::Color number,
                  engine::SpritePtr sprite);

    int _index = 0;
    int _redNumber = 0, _blueNumber = 0;
    bool _redLocked = false, _blueLocked = false;
};

}  // namespace games::fivedice
