/*
 * Hands the static type description of each listed UI component to the TypeRegistry, in one pass
 * with no state of its own. Data flows one way: each StaticType() supplies an object, and Register
 * receives a reference to it.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/field_table.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_line_renderer.h"

namespace engine {

// A component left out of the list is not registered by this call, so a new one needs both its
// header among the includes and an entry here.
void RegisterUiTypes() {
    // The entries are pointers because an initializer list cannot hold references. None of them
    // may be null, since the loop dereferences each one without a check.
    for (const TypeInfo* t : {
             &RectTransform::StaticType(),     &Canvas::StaticType(),
             &CanvasScaler::StaticType(),      &CanvasGroup::StaticType(),
             &GraphicRaycaster::StaticType(),  &RectMask2D::StaticType(),
             &Image::StaticType(),             &RawImage::StaticType(),
             &Text::StaticType(),              &UILineRenderer::StaticType(),
             &HorizontalLayoutGroup::StaticType(), &VerticalLayoutGroup::StaticType(),
             &GridLayoutGroup::StaticType(),   &LayoutElement::StaticType(),
             &ContentSizeFitter::StaticType(), &Button::StaticType(),
             &Toggle::StaticType(),            &ToggleGroup::StaticType(),
             &Slider::StaticType(),            &Scrollbar::StaticType(),
             &ScrollRect::StaticType(),        &InputField::StaticType(),
         }) {
        TypeRegistry::Register(*t);
    }
}

}  // namespace engine
