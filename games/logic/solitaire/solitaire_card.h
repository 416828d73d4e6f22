#pragma once
// SolitaireCard: one pooled card of the solitaire board: its back (the card's own image), its
// face object (`card`, active while face up) with the rank, the small suit sign and the centre
// picture tinted red or black, and the touch that makes a tap or a drag of it.
//
// A pointer down is taken on a face-up card that may be picked up, while no card of its pile moves
// and the board takes input. A finger that never gets more than 10 screen units from where it
// went down makes a tap when it lifts; beyond that the card is dragged: it rises into the board's
// top layer and follows the finger, and every step closer than 10 units to the start is skipped. Each raises one of the four card events, which the board
// handles. A drop nowhere flies the card back (BackToSelf). Flights are tweens of the card's
// transform, killed when it goes back to its pool. Main thread only.

#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace games::solitaire {

class SolitaireBoard;

class SolitaireCard : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float DragMinDistance = 10.0f;
    static constexpr const char* kHighlight = "#FFFBA2";

    SolitaireCard() : engine::Behaviour(engine::kHookNone) {}

    engine::ListenerList<SolitaireCard*> OnCardClick;
    engine::ListenerList<SolitaireCard*> OnCardTouchStart;
    engine::ListenerList<SolitaireCard*> OnCardTouchMove;
    engine::ListenerList<SolitaireCard*> OnCardTouchEnd;

    // Parts of the card's template, not owned.
    engine::Ref<engine::Image> card;  // the face; active while face up
    engine::Ref<engine::Image> number;
    engine::Ref<engine::Image> color;
    engine::Ref<engine::Image> icon;
    engine::Color red{0.83f, 0.16f, 0.2f, 1};
    engine::Color black{0.13f, 0.13f, 0.16f, 1};

    // The sprites of a rank (1 to 13) and a suit (1 to 4; any other takes the heart's), and the
    // centre picture of a card.
    static std::string RankSprite(int rank);
    static std::string SuitSprite(int suit);
    static std::string CentreSprite(int code);

    // Deals the card: its code, its board and the board's top layer; faces and tints set.
    void Init(SolitaireBoard& board, int code, engine::Transform& anim);
    void UpdateHide(bool hide);
    bool IsHided() const { return _hide; }
    void UpdateIndex(int pile) { _index = pile; }
    void UpdateHandlerTouch(bool handler) { _handler = handler; }
    void UpdateMoving() { _moving = false; }
    // The face tinted for a drop target, or white.
    void UpdateCanMove(bool on);
    // No card of the card's pile is being dragged or flying back.
    bool CheckCanMove() const;
    // Flies back to where it was picked up over `seconds`, then lies there again; the card stays
    // `IsMoving` 0.01 s longer.
    // A cancelled `token` ends the flight where it is.
    engine::Task<> BackToSelf(float seconds, engine::CancellationToken token = {});
    void StopBackToSelf();
    engine::Color GetCardColor() const;
    // Back to its pool: touch and flights ended, face white.
    void Reset();

    int Code() const { return _type * 100 + _num; }
    int Number() const { return _num; }
    int CardSuit() const { return _type; }
    int Index() const { return _index; }
    bool Handler() const { return _handler; }
    bool IsMoving() const { return _moving; }
    bool IsTouched() const { return _touched; }
    bool IsDragging() const { return _isDragging; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void InitCard();
    // The world point under a screen point, in the plane of the card's parent.
    engine::Vector3 ScreenToWorld(engine::Vector2 screen) const;

    int _type = 0;
    int _num = 0;
    bool _handler = false;
    int _index = -1;
    bool _hide = false;
    bool _moving = false;
    engine::Ref<SolitaireBoard> _board;
    engine::Ref<engine::Transform> _anim;
    engine::Ref<engine::Transform> _transform;  // the parent when touched
    bool _isDragging = false;
    bool _touched = false;
    int _pointerId = 0;
    engine::Vector2 _touchPosition;
    engine::Vector3 _localPosition;
    engine::Vector3 _position;
    engine::Vector3 _offset;
};

}  // namespace games::solitaire
