/*
 * Shows whose turn it is by tinting a background and popping up a banner that fades by itself.
 * UpdateTurn picks the side, and both sides go through Tint and ShowBanner. Unbound parts are
 * skipped, and tintOnly leaves the banners untouched.
 */
#include "hub/base/turn_display.h"

#include <utility>

#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "framework/ui/tween_kit.h"

namespace hub {

void TurnDisplay::Bind(engine::Ref<engine::Image> background, engine::Ref<engine::CanvasGroup> redBanner,
                       engine::Ref<engine::CanvasGroup> blueBanner, engine::Ref<engine::CanvasGroup> botBanner) {
    m_Background = std::move(background);
    m_RedBanner = std::move(redBanner);
    m_BlueBanner = std::move(blueBanner);
    m_BotBanner = std::move(botBanner);
}

void TurnDisplay::UpdateToRedTurn(engine::Color red, bool tintOnly) const {
    Tint(red);
    if (!tintOnly) ShowBanner(m_RedBanner.Get());
}

void TurnDisplay::UpdateToBlueTurn(engine::Color blue, GameModel model, bool tintOnly) const {
    Tint(blue);
    if (tintOnly) return;
    // The model chooses between the two banners for blue's turn; with any other model only the
    // tint changes.
    if (model == GameModel::Friend) ShowBanner(m_BlueBanner.Get());
    if (model == GameModel::Bot) ShowBanner(m_BotBanner.Get());
}

void TurnDisplay::UpdateTurn(bool redTurn, engine::Color red, engine::Color blue, GameModel model, bool tintOnly) const {
    if (redTurn) {
        UpdateToRedTurn(red, tintOnly);
    } else {
        UpdateToBlueTurn(blue, model, tintOnly);
    }
}

void TurnDisplay::ShowBanner(engine::CanvasGroup* banner) {
    if (!banner) return;
    // The last showing faded the banner to 0, so without this it would pop up invisible.
    banner->SetAlpha(1);
    fw::TweenKit::DoScaleFromTo(banner->GetTransform(), 0, 1, kBannerPopSeconds).SetEase(engine::Ease::InOutQuad);
    // The delay counts from the same moment as the pop, so kBannerHoldSeconds includes the time
    // spent growing.
    fw::TweenKit::DoFade(*banner, 0, kBannerFadeSeconds).SetDelay(kBannerHoldSeconds);
}

void TurnDisplay::Tint(engine::Color color) const {
    if (engine::Image* background = m_Background.Get()) fw::TweenKit::DoColor(*background, color, kTintSeconds);
}

}  // namespace hub
