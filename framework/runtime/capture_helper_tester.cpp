/*
 * Runs one screen capture per component life. Awake starts the routine, its callback stores the
 * texture and hands it to the image, and OnDestroy takes both back.
 */
#include "framework/runtime/capture_helper_tester.h"

#include "engine/routines/routine.h"
#include "engine/ui/raw_image.h"
#include "framework/helpers/capture_helper.h"
#include "framework/ui/ui_camera_locator.h"

namespace fw {

const engine::TypeInfo& CaptureHelperTester::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<CaptureHelperTester>("CaptureHelperTester", &engine::Behaviour::StaticType())
            .Field("m_Image", &CaptureHelperTester::m_Image);
    return info;
}

void CaptureHelperTester::Awake() {
    // The routine belongs to this component: it ends, without calling back, when the component goes.
    engine::StartRoutine(*this,
                         CaptureHelper::Capture(UICameraLocator::UICamera(), false,
                                                [this](engine::TexturePtr texture, const std::string&) {
                                                    m_Tex = std::move(texture);
                                                    // The image is looked up when the capture ends,
                                                    // since it may be gone by then.
                                                    if (engine::RawImage* image = m_Image.Get()) image->SetTexture(m_Tex);
                                                }));
}

void CaptureHelperTester::OnDestroy() {
    // Only the captured texture is taken off the image; a picture set by other code stays.
    if (engine::RawImage* image = m_Image.Get(); image && image->GetTexture() == m_Tex) image->SetTexture(nullptr);
    m_Tex.reset();
}

}  // namespace fw
