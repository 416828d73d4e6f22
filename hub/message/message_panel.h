#pragma once
// MessagePanel: a stand-alone toast page. ShowMessage shows a text on a background at least 164
// canvas units high (the text's preferred height plus 40) for 2.5 s of wall-clock time, fading in
// over 0.5 s unless already shown; then it fades out over 0.5 s and closes 0.55 s after the hide
// began, unless a new message came meanwhile. Registered, opened by nothing. Main thread only.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_tmp.h"

namespace hub {

class MessagePanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"MessagePanel", 0, 0, "MessagePanel"};
    static constexpr float MinHeight = 164;
    static constexpr std::int64_t kShowMillis = 2500;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kCloseDelaySeconds = 0.55f;

    std::int64_t _time = 0;  // wall-clock milliseconds of the last ShowMessage
    bool _handler = false;
    bool _enter = false;
    bool _hide = false;
    engine::Ref<engine::Image> Background_Image;
    engine::Ref<engine::CanvasGroup> Background_CanvasGroup;
    engine::Ref<engine::Canvas> Background_Canvas;
    engine::Ref<fw::MyTMP> Message;

    void ShowMessage(const std::string& msg);
    void HideMessage();

protected:
    bool AutoUIInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    engine::Routine FrameLoop();
    void Tick();
};

}  // namespace hub
