#pragma once
// MemoryCard: one pooled card of the memory board, with its back, its face (the sprite
// "memory_card<id>") and its button. The board deals it (InitCard), moves it to its place with an
// entry tilt, and turns it: a turn swings the card edge-on about its vertical axis over 0.2 s
// while it rises 10 units, swaps back and face, and swings it back to its place over 0.2 s. A
// closing card counts as face up until the swap, so it takes no tap for 0.2 s.
//
// The turn about the vertical axis is a rotation in the card's world matrix; the orthographic UI
// camera draws it as a horizontal squash. The turns are a task of the card that Reset ends, so a
// card back in its pool, or dealt again, is never touched by the game it left. Seconds of scaled
// time; main thread only.

#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/my_button.h"
#include "games/common/random_draw.h"

namespace games::memory {

class MemoryCard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kEnterSeconds = 0.15f;  // the move to its place and the tilt
    static constexpr float kTurnSeconds = 0.2f;    // each half of a turn
    static constexpr float kTurnRise = 10;         // units the card rises while edge-on

    MemoryCard() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the card's template, not owned.
    engine::Ref<fw::MyButton> button;
    engine::Ref<engine::Image> backCard;
    engine::Ref<engine::Image> card;
    // Raised with the card when its button is clicked while it is face down.
    engine::ListenerList<MemoryCard*> OnTouchCard;

    // The face name of an id: "memory_card1" .. "memory_card15".
    static std::string FaceName(int id);

    // Deals the card: deal position and face id, face down, button enabled, face sprite set.
    void InitCard(int index, int id);
    void InitCardImage();
    // Moves the card from where it is to `place` (its parent's units) with the entry tilt, one of
    // 0, 5 and -5 degrees drawn through `random` (Range(0, 3)).
    void PlayCardEnterAnim(engine::Vector3 place, RandomDraw& random);
    // Face up at once (no tap until it closes), then the turn.
    void UpdateCardOpend();
    // The turn back; face down (and tappable) at its middle.
    void UpdateCardToClose();
    // Face down and tappable at once, every turn and tween of the card ended, face hidden.
    void Reset();
    // A click of the button: OnTouchCard unless face up.
    void OnClick();

    int ID() const { return _id; }
    int Index() const { return _index; }
    int Angle() const { return _angle; }
    bool IsOpend() const { return _opened; }
    // The face is showing (after the middle of an opening turn).
    bool FaceShown() const;

protected:
    void Awake() override;

private:
    engine::Task<> PlayTurn(bool open, engine::CancellationToken token);
    void ShowFace(bool face);
    void SetButton(bool enabled);

    int _angle = 0;
    int _id = 0;
    int _index = 0;
    bool _opened = false;
    engine::Vector3 _place{};
    engine::CancellationTokenSource _turns;  // the running turn, ended by Reset
};

}  // namespace games::memory
