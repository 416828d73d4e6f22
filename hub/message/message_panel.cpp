/*
 * Shows a message and times its removal by polling the clock. ShowMessage stamps _time and raises
 * _handler; the frame routine compares the stamp with the current time and calls HideMessage,
 * which fades out and schedules the close. _enter records a finished fade-in, and _hide lets a new
 * message call off a pending close.
 */
#include "hub/message/message_panel.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/tween_kit.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/time_utilities.h"

namespace hub {

const engine::TypeInfo& MessagePanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<MessagePanel>("MessagePanel", &fw::AbstractPanel::StaticType());
    return info;
}

bool MessagePanel::AutoUIInit() {
    static const fw::UIBindTable<MessagePanel> table = fw::UIBindTable<MessagePanel>()
                                                           .Bind("+Background", &MessagePanel::Background_Image)
                                                           .Bind("+Background", &MessagePanel::Background_CanvasGroup)
                                                           .Bind("+Background", &MessagePanel::Background_Canvas)
                                                           .Bind("+Background/+Message", &MessagePanel::Message);
    return table.Apply(Owner(), *this);
}

// The routine is started under a name so that OnClose can stop it by the same one.
void MessagePanel::OnOpen() { engine::StartRoutine(*this, FrameLoop(), "MessageFrame"); }

void MessagePanel::OnClose() { engine::StopRoutine(*this, "MessageFrame"); }

engine::Routine MessagePanel::FrameLoop() {
    while (true) {
        co_await engine::Wait::Frame();
        Tick();
    }
}

void MessagePanel::Tick() {
    // The comparison is strict: a message stamped at 10000 is still up in a frame at 12500 and is
    // hidden by one at 12516.
    if (_handler && TimeUtilities::CurrentTimeMillis() - _time > kShowMillis) HideMessage();
}

void MessagePanel::ShowMessage(const std::string& msg) {
    if (engine::Canvas* canvas = Background_Canvas.Get()) canvas->SetSortingLayerName("Message");
    fw::MyTMP* text = Message.Get();
    // The text goes in before the background is sized, because the preferred height depends on it.
    if (text) text->SetText(msg);
    if (engine::Image* bg = Background_Image.Get(); bg && text) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&bg->Owner().GetTransform())) {
            // Only the height changes. A preferred height of 100 gives 140 and is raised to 164;
            // one of 200 gives 240.
            rect->SetSizeDelta({rect->SizeDelta().x, std::max(MinHeight, text->PreferredHeight() + 40)});
        }
    }
    // _enter turns true only when the fade-in completes. Later messages then just swap the text
    // and restart the time, while one arriving during the fade-out finds it false and fades the
    // background in again.
    if (!_enter) {
        if (engine::CanvasGroup* group = Background_CanvasGroup.Get()) {
            fw::TweenKit::DoFade(*group, 1, kFadeSeconds).OnComplete([self = engine::Ref<MessagePanel>(this)] {
                if (MessagePanel* panel = self.Get()) panel->_enter = true;
            });
        }
    }
    _hide = false;
    _handler = true;
    _time = TimeUtilities::CurrentTimeMillis();
}

void MessagePanel::HideMessage() {
    _hide = true;
    // Lowered at once, or Tick would call this method again in each frame until the page closes.
    _handler = false;
    _enter = false;
    const engine::Ref<MessagePanel> self(this);
    if (engine::CanvasGroup* group = Background_CanvasGroup.Get()) {
        fw::TweenKit::DoFade(*group, 0, kFadeSeconds).OnComplete([self] {
            if (MessagePanel* panel = self.Get()) panel->_enter = false;
        });
    }
    // The delay outlasts the fade by 0.05 s. If a message arrives 0.3 s after hiding began,
    // ShowMessage clears _hide, and the check at 0.55 s leaves the page open.
    fw::TweenKit::Delay(kCloseDelaySeconds, [self] {
        if (MessagePanel* panel = self.Get(); panel && panel->_hide) panel->CloseSelfPanel();
    }, &Owner());
}

}  // namespace hub
