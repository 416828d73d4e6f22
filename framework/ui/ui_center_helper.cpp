/*
 * Places an icon and a text side by side from their preferred widths, changing only local x.
 */
#include "framework/ui/ui_center_helper.h"

#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fw {

void UICenterHelper::CenterImageWithText(engine::Image& image, engine::Text& text, float offset) {
    const float t = text.PreferredWidth();
    const float i = image.PreferredWidth();
    // Left edge of the group. Text 60, icon 30 and gap 10 give -50: icon centre -35, text from -10
    // to 50.
    const float s = -(t + i + offset) / 2;
    engine::Transform& it = image.GetTransform();
    engine::Transform& tt = text.GetTransform();
    const engine::Vector3 ip = it.LocalPosition(), tp = tt.LocalPosition();
    it.SetLocalPosition({s + i / 2, ip.y, ip.z});
    tt.SetLocalPosition({s + i + offset, tp.y, tp.z});
}

}  // namespace fw
