/*
 * Carries the scroll position from one home page to the next. The value is kept behind Links()
 * because the component goes away with its page.
 */
#include "hub/home/home_scroll_view.h"

#include "hub/nav/hub_links.h"

namespace hub {

const engine::TypeInfo& HomeScrollView::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<HomeScrollView>("HomeScrollView", &engine::Behaviour::StaticType())
            .Field("scrollRect", &HomeScrollView::scrollRect)
            .Field("content", &HomeScrollView::content);
    return info;
}

void HomeScrollView::SavePosition() {
    if (engine::ScrollRect* s = scrollRect.Get()) Links().HomeScrollViewCache(s->VerticalNormalizedPosition());
}

void HomeScrollView::RecoveryPosition() {
    // The same name without an argument reads the value that SavePosition stored. It is a
    // normalised position, so it finds the same spot only while the content height is unchanged.
    if (engine::ScrollRect* s = scrollRect.Get()) s->SetVerticalNormalizedPosition(Links().HomeScrollViewCache());
}

}  // namespace hub
