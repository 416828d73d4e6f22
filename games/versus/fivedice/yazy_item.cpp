/*
 * Runs one row of the score card from a number and a lock flag kept for each side. Awake turns
 * presses into events that carry the row's index, and a press alone changes nothing in the row: a
 * cell locks when UpdateToLock is called. The update methods settle the number or flag first and
 * then repaint through ShowCell, so a cell's look follows from its state. A turn goes through
 * UpdateToNormal, then UpdateNumber for a scored roll, then UpdateToLock for the chosen row.
 */
#include "games/versus/fivedice/yazy_item.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"

namespace games::fivedice {

const engine::TypeInfo& YazyRuleTouch::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<YazyRuleTouch>("YazyRuleTouch", &engine::Behaviour::StaticType());
    return info;
}

// The table holds the layout parts and looks only; the index, numbers and lock flags are play
// state and stay out of it.
const engine::TypeInfo& YazyItem::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<YazyItem>("YazyItem", &engine::Behaviour::StaticType())
                                             .Field("rule", &YazyItem::rule)
                                             .Field("red", &YazyItem::red)
                                             .Field("blue", &YazyItem::blue)
                                             .Field("redNum", &YazyItem::redNum)
                                             .Field("blueNum", &YazyItem::blueNum)
                                             .Field("redBg", &YazyItem::redBg)
                                             .Field("blueBg", &YazyItem::blueBg)
                                             .Field("redParticle", &YazyItem::redParticle)
                                             .Field("blueParticle", &YazyItem::blueParticle)
                                             .Field("lockedSpr", &YazyItem::lockedSpr)
                                             .Field("redNormal", &YazyItem::redNormal)
                                             .Field("redLocked", &YazyItem::redLocked)
                                             .Field("redTurn", &YazyItem::redTurn)
                                             .Field("blueNormal", &YazyItem::blueNormal)
                                             .Field("blueLocked", &YazyItem::blueLocked)
                                             .Field("blueTurn", &YazyItem::blueTurn)
                                             .Field("numCanLock", &YazyItem::numCanLock)
                                             .Field("numLocked", &YazyItem::numLocked);
    return info;
}

void YazyItem::Awake() {
    // The closures read _index when the press happens, so Init may set it before or after Awake.
    if (YazyRuleTouch* touch = rule.Get()) touch->OnTouchDown.Add([this] { OnYazyItemRuleClick.Invoke(_index); });
    if (fw::MyButton* r = red.Get()) r->AddListener([this] { OnRedClick(); });
    if (fw::MyButton* b = blue.Get()) b->AddListener([this] { OnBlueClick(); });
}

void YazyItem::OnRedClick() {
    if (!_redLocked) OnYazyRedLocked.Invoke(_index);
}

void YazyItem::OnBlueClick() {
    if (!_blueLocked) OnYazyBlueLocked.Invoke(_index);
}

void YazyItem::ShowCell(bool isRed, const std::string& text, engine::Color background, engine::Color number,
                        engine::SpritePtr sprite) {
    if (fw::MyTMP* label = (isRed ? redNum : blueNum).Get()) {
        label->SetText(text);
        label->SetColor(number);
    }
    if (engine::Image* bg = (isRed ? redBg : blueBg).Get()) {
        // A null sprite takes away the lockable one left by UpdateNumber, so the background colour
        // stands alone.
        bg->SetSprite(std::move(sprite));
        bg->SetColor(background);
    }
}

void YazyItem::Reset() {
    _redNumber = _blueNumber = 0;
    _redLocked = _blueLocked = false;
    for (fw::MyButton* button : {red.Get(), blue.Get()}) {
        // Locking a cell never switches its button off in this class; the flag tested in the click
        // handlers stops the press.
        if (button) button->SetInteractable(true);
    }
    ShowCell(true, "", redNormal, numCanLock, nullptr);
    ShowCell(false, "", blueNormal, numCanLock, nullptr);
}

// Free cells lose their candidate as well as their text, so a value from the last turn cannot be
// locked later. With isRed true, red locked at 25 and blue free, red is redrawn as 25 in
// redLocked, while blue drops to 0 and goes blank in blueTurn.
void YazyItem::UpdateToNormal(bool isRed) {
    const bool moverLocked = isRed ? _redLocked : _blueLocked;
    if (moverLocked) {
        UpdateToLocked(isRed);
    } else {
        (isRed ? _redNumber : _blueNumber) = 0;
        ShowCell(isRed, "", isRed ? redNormal : blueNormal, numCanLock, nullptr);
    }
    const bool otherLocked = isRed ? _blueLocked : _redLocked;
    if (otherLocked) {
        UpdateToLocked(!isRed);
    } else {
        (isRed ? _blueNumber : _redNumber) = 0;
        ShowCell(!isRed, "", isRed ? blueTurn : redTurn, numCanLock, nullptr);
    }
}

// The lock flag is not tested here, so call this for free cells only: on a locked cell it would
// replace the kept score. A value of 0 shows as "0", which tells a scored row from a blank one.
void YazyItem::UpdateNumber(bool isRed, int value) {
    (isRed ? _redNumber : _blueNumber) = value;
    ShowCell(isRed, std::to_string(value), isRed ? redNormal : blueNormal, numCanLock, lockedSpr);
}

void YazyItem::UpdateToLock(bool isRed) {
    (isRed ? _redLocked : _blueLocked) = true;
    // The number is left as it stands, so the last candidate becomes the score, or 0 if none was
    // set.
    UpdateToLocked(isRed);
    PlayTouchAnim(isRed);
}

void YazyItem::UpdateToLocked(bool isRed) {
    const int value = isRed ? _redNumber : _blueNumber;
    ShowCell(isRed, std::to_string(value), isRed ? redLocked : blueLocked, numLocked, nullptr);
}

void YazyItem::PlayTouchAnim(bool isRed) {
    if (YazyFlash* flash = (isRed ? redParticle : blueParticle).Get()) flash->Play();
}

}  // namespace games::fivedice
