#pragma once
// CheckersChess: one checkers piece: its image (`white` for red, `black` for blue), the capture
// marker `gear` shown while it can capture, and the king's `crown` (coloured `crownWhite` on red,
// `crownBlock` on blue). A click on it raises OnChessClick. Its scale tweens are linked to its own
// object and die with it. Main thread only.

#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_behaviour.h"
#include "games/board/checkers/checkers_records.h"

namespace games::checkers {

class CheckersChess : public engine::UIBehaviour, public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kEnterSeconds = 0.2f;
    static constexpr float kSelectSeconds = 0.1f;
    static constexpr float kEatDelay = 0.05f;
    static constexpr float kEatSeconds = 0.25f;

    CheckersChess() = default;

    engine::Ref<engine::Image> chess;  // parts of the piece, not owned
    engine::Ref<engine::Image> gear;
    engine::Ref<engine::Image> crown;
    engine::Color black{0.18f, 0.42f, 0.85f, 1};
    engine::Color white{0.86f, 0.2f, 0.2f, 1};
    engine::Color crownBlock{1, 0.84f, 0.3f, 1};
    engine::Color crownWhite{1, 0.84f, 0.3f, 1};

    engine::ListenerList<CheckersChess*> OnChessClick;

    int X() const { return _x; }
    int Y() const { return _y; }
    bool IsWhite() const { return _isWhite; }
    bool IsKing() const { return _isKing; }

    // Its point and side, a man, gear and crown hidden, scale 0 (until the enter animation).
    void Init(int x, int y, bool isWhite);
    void UpdatePoint(int x, int y);
    // A man again: the king flag off, gear and crown hidden.
    void Reset();
    void UpdateToKing();
    void ShowCanEat();
    void HideCanEat();
    bool CanEatShown() const;
    bool CrownShown() const;

    // Scale 0 to 1.1 over 0.2 s, then to 1 over 0.2 s after 0.2 s.
    void PlayEnterAnim();
    // Scale 1 to 1.1 over 0.1 s, then to 1 over 0.1 s after 0.1 s.
    void PlaySelectAnim();
    // Scale 1 to 0 over 0.25 s after 0.05 s.
    void PlayEatChessAnim();

    CheckersChessCache GetChessCache() const { return {_x, _y, _isWhite, _isKing}; }

    void OnPointerClick(engine::PointerEventData& e) override;

private:
    int _x = 0;
    int _y = 0;
    bool _isWhite = true;
    bool _isKing = false;
};

}  // namespace games::checkers
