#pragma once
// TurnDisplay: the turn display of the two-sided game panels (checkers, dots and boxes, ludo,
// tic-tac-toe, four in a row, memory, sea battle, the five-dice game, knife throwing). Red is
// player one; blue is the computer in GameModel Bot and the second person in Friend.
//
// A turn tints the panel's background to the side's colour over 0.3 s and shows the side's banner:
// alpha 1, a scale from 0 to 1 over 0.2 s (in-out quadratic), then a fade to alpha 0 over 0.2 s
// after 0.5 s. Blue's banner is the second player's in Friend and the computer's in Bot; any
// other model shows no blue banner (the tint still runs). With tintOnly (a restored game shown
// under the continue dialog) only the background changes.
//
// A panel keeps one as a member, binds it to its own bound nodes once they are bound (their
// paths and field names differ between games), and passes its template colours `red` and `blue`
// at each call:
//
//     bool AutoUIInit() override {
//         const bool bound = table.Apply(Owner(), *this);
//         m_Turns.Bind(Background, RedTurn_Fade, BlueTurn_Fade, BotTurn_Fade);
//         return bound;
//     }
//     void UpdateToRedTurn() { m_Turns.UpdateToRedTurn(red); }
//     void UpdateToBlueTurn() { m_Turns.UpdateToBlueTurn(blue, gameModel); }
//
// Any node may be missing (null or destroyed): that part of the display is skipped. The tweens
// belong to their nodes, so a closed panel ends them. Main thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "hub/game_type.h"

namespace hub {

class TurnDisplay {
public:
    // Seconds of scaled time.
    static constexpr float kTintSeconds = 0.3f;
    static constexpr float kBannerPopSeconds = 0.2f;
    static constexpr float kBannerHoldSeconds = 0.5f;
    static constexpr float kBannerFadeSeconds = 0.2f;

    void Bind(engine::Ref<engine::Image> background, engine::Ref<engine::CanvasGroup> redBanner,
              engine::Ref<engine::CanvasGroup> blueBanner, engine::Ref<engine::CanvasGroup> botBanner);

    // Red's turn: the background tints to `red`; red's banner plays unless tintOnly.
    void UpdateToRedTurn(engine::Color red, bool tintOnly = false) const;
    // Blue's turn: the background tints to `blue`; the banner of `model` plays unless tintOnly.
    void UpdateToBlueTurn(engine::Color blue, GameModel model, bool tintOnly = false) const;
    // One of the two by side.
    void UpdateTurn(bool redTurn, engine::Color red, engine::Color blue, GameModel model, bool tintOnly = false) const;

    // The banner's pop-in and fade-out alone.
    static void ShowBanner(engine::CanvasGroup* banner);

private:
    void Tint(engine::Color color) const;

    engine::Ref<engine::Image> m_Background;
    engine::Ref<engine::CanvasGroup> m_RedBanner;
    engine::Ref<engine::CanvasGroup> m_BlueBanner;
    engine::Ref<engine::CanvasGroup> m_BotBanner;
};

}  // namespace hub
