/*
 * Shows one card and reports clicks on it, leaving the rules to its listener. InitCard sets its
 * identity, PlayCardEnterAnim stores the place and tilt that every later turn returns to, and
 * PlayTurn runs both opening and closing. The _opened flag and the button change together, so a
 * face-up card raises no tap.
 */
#include "games/versus/memory/memory_card.h"

#include <algorithm>
#include <array>

#include "engine/async/waits.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/resources/sprite_loader.h"

namespace games::memory {
namespace {

constexpr std::array<int, 3> kTilts{0, 5, -5};

}  // namespace

const engine::TypeInfo& MemoryCard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<MemoryCard>("MemoryCard", &engine::Behaviour::StaticType())
                                             .Field("button", &MemoryCard::button)
                                             .Field("backCard", &MemoryCard::backCard)
                                             .Field("card", &MemoryCard::card);
    return info;
}

std::string MemoryCard::FaceName(int id) { return "memory_card" + std::to_string(id); }

void MemoryCard::Awake() {
    // AddUnique keeps a single listener on the button, so one click is not reported twice.
    if (fw::MyButton* b = button.Get()) b->onClick.AddUnique(engine::BindDelegate<void()>(this, &MemoryCard::OnClick));
}

void MemoryCard::OnClick() {
    if (!_opened) OnTouchCard.Invoke(this);
}

void MemoryCard::SetButton(bool enabled) {
    if (fw::MyButton* b = button.Get()) b->SetInteractable(enabled);
}

void MemoryCard::ShowFace(bool face) {
    if (engine::Image* back = backCard.Get()) back->Owner().SetActive(!face);
    if (engine::Image* front = card.Get()) front->Owner().SetActive(face);
}

bool MemoryCard::FaceShown() const {
    const engine::Image* front = card.Get();
    return front && front->Owner().ActiveSelf();
}

// The id is stored before InitCardImage, which builds the sprite name from it.
void MemoryCard::InitCard(int index, int id) {
    _index = index;
    _id = id;
    _opened = false;
    SetButton(true);
    ShowFace(false);
    InitCardImage();
}

void MemoryCard::InitCardImage() {
    if (engine::Image* front = card.Get()) front->SetSprite(fw::SpriteLoader::S().GetSpriteByName(FaceName(_id)));
}

void MemoryCard::PlayCardEnterAnim(engine::Vector3 place, RandomDraw& random) {
    const int pick = random.Range(0, static_cast<int>(kTilts.size()));
    // The clamp keeps a draw outside 0 to 2 from reading past the three tilts.
    _angle = kTilts[static_cast<std::size_t>(std::clamp(pick, 0, 2))];
    _place = place;
    engine::Transform& t = GetTransform();
    engine::DoLocalMove(t, place, kEnterSeconds).SetEase(engine::Ease::InOutQuad);
    engine::DoLocalRotate(t, {0, 0, static_cast<float>(_angle)}, kEnterSeconds).SetEase(engine::Ease::InOutQuad);
}

void MemoryCard::UpdateCardOpend() {
    // Set before the turn starts, so a second click during the opening is ignored although the
    // face is not showing yet.
    _opened = true;
    SetButton(false);
    PlayTurn(true, _turns.Token()).Forget();
}

void MemoryCard::UpdateCardToClose() { PlayTurn(false, _turns.Token()).Forget(); }

// The card swings from 0 to 90 degrees and back to 0, not on to 180. The images are swapped at 90,
// where the card is edge-on, so the change is not seen and the face is not mirrored.
engine::Task<> MemoryCard::PlayTurn(bool open, engine::CancellationToken token) {
    engine::Transform& t = GetTransform();
    const float tilt = static_cast<float>(_angle);
    engine::DoLocalRotate(t, {0, 90, tilt}, kTurnSeconds);
    engine::DoLocalMove(t, _place + engine::Vector3{0, kTurnRise, 0}, kTurnSeconds);
    co_await engine::Delay(kTurnSeconds, token);
    engine::DoLocalRotate(t, {0, 0, tilt}, kTurnSeconds);
    engine::DoLocalMove(t, _place, kTurnSeconds);
    ShowFace(open);
    // An opening turn skips this because UpdateCardOpend has already set both values.
    if (!open) {
        _opened = false;
        SetButton(true);
    }
}

void MemoryCard::Reset() {
    // The turn is cancelled before the tweens are killed, so it cannot wake later and start its
    // second half. The new source is needed because a cancelled token would end every later turn
    // at its wait.
    _turns.Cancel();
    _turns = engine::CancellationTokenSource();
    // The token ends only the waiting task; tweens already started run on their own and have to be
    // killed separately.
    engine::Tweens::KillTweensOf(&GetTransform());
    _opened = false;
    SetButton(true);
    ShowFace(false);
    // The board adds its listener again at each deal, so none may remain from the last one.
    OnTouchCard.Clear();
}

}  // namespace games::memory
