/*
 * Shows one category's explanation at a time by fading its group in and keeping the others at
 * alpha 0. ShowRule may be called while another row is showing, and a click anywhere on the view
 * ends in Hide.
 */
#include "games/versus/fivedice/yazy_rule.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/tween_kit.h"

namespace games::fivedice {

const engine::TypeInfo& YazyRule::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<YazyRule>("YazyRule", &engine::Behaviour::StaticType())
                                             .Field("content", &YazyRule::content)
                                             .Field("groups", &YazyRule::groups)
                                             .Field("texts", &YazyRule::texts);
    return info;
}

int YazyRule::FontSizeFor(fw::AllLanguage language) {
    return language == fw::AllLanguage::Portuguese || language == fw::AllLanguage::Spanish ? kSmallFont : kFont;
}

void YazyRule::OnEnable() { ApplyFontSize(); }

void YazyRule::ApplyFontSize() {
    const int size = FontSizeFor(fw::I18NMgr::S().language());
    for (const engine::Ref<fw::MyTMP>& ref : texts) {
        if (fw::MyTMP* text = ref.Get()) text->SetFontSize(size);
    }
}

void YazyRule::ShowRule(int index) {
    _index = index;
    if (engine::RectTransform* root = content.Get()) root->Owner().SetActive(true);
    // Activation alone would not refresh a view that is already open, so the size is applied here
    // as well as in OnEnable.
    ApplyFontSize();
    for (std::size_t k = 0; k < groups.size(); ++k) {
        engine::CanvasGroup* group = groups[k].Get();
        if (!group) continue;
        // Each group is stopped and cleared, including the one about to fade in; otherwise an
        // unfinished fade of the previous row would bring its text back over the new one. An index
        // with no group leaves the view open with no explanation visible.
        engine::Tweens::KillTweensOf(group);
        group->SetAlpha(0);
        if (static_cast<int>(k) == index) fw::TweenKit::DoFade(*group, 1, kFadeSeconds);
    }
}

void YazyRule::Hide() {
    _index = -1;
    for (const engine::Ref<engine::CanvasGroup>& ref : groups) {
        if (engine::CanvasGroup* group = ref.Get()) {
            // Clearing the groups before the root goes inactive keeps old text from appearing at
            // the next opening.
            engine::Tweens::KillTweensOf(group);
            group->SetAlpha(0);
        }
    }
    if (engine::RectTransform* root = content.Get()) root->Owner().SetActive(false);
}

bool YazyRule::IsShown() const {
    const engine::RectTransform* root = content.Get();
    return root && root->Owner().ActiveSelf();
}

void YazyRule::OnPointerClick(engine::PointerEventData& /*e*/) { Hide(); }

}  // namespace games::fivedice
