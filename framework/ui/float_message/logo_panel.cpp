/*
 * Drives a loading bar that creeps while its panel is open. OnOpen starts a named routine that
 * calls Tick once after each frame wait; Tick moves the fill, writes it to the image and label,
 * and ends the routine when it returns false. OnClose clears the flag and stops the routine by the
 * same name, so both names must match.
 */
#include "framework/ui/float_message/logo_panel.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fw {

namespace {
constexpr float kHold = 0.99f;
constexpr float kStep = 0.02f;
}  // namespace

const engine::TypeInfo& LogoPanel::StaticType() {
    // Registered apart from the hub's logo screen, which has a type of its own.
    static const engine::TypeInfo info = engine::TypeInfo::Make<LogoPanel>("FrameworkLogoPanel", &AbstractPanel::StaticType())
                                             .Field("m_FillImg", &LogoPanel::m_FillImg)
                                             .Field("m_FillText", &LogoPanel::m_FillText);
    return info;
}

void LogoPanel::OnOpen() {
    m_Refresh = true;
    engine::StartRoutine(*this, FrameLoop(), "LogoProgress");
}

void LogoPanel::OnClose() {
    m_Refresh = false;
    engine::StopRoutine(*this, "LogoProgress");
}

engine::Routine LogoPanel::FrameLoop() {
    while (true) {
        co_await engine::Wait::Frame();
        if (!Tick()) co_return;
    }
}

bool LogoPanel::Tick() {
    if (!m_Refresh) return false;
    // At exactly kHold this branch is still taken: 0.99 + 0.02 is cut back to 0.99, so the bar
    // rests there and the routine keeps running until the panel closes.
    if (m_FillAmount <= kHold) {
        m_FillAmount += kStep;
        if (m_FillAmount >= kHold) m_FillAmount = kHold;
    } else {
        m_Refresh = false;
    }
    if (engine::Image* img = m_FillImg.Get()) img->SetFillAmount(m_FillAmount);
    const float percent = m_FillAmount * 100.0f;
    if (engine::Text* text = m_FillText.Get()) text->SetText(std::to_string(static_cast<int>(percent)) + "%");
    return m_Refresh;
}

}  // namespace fw
