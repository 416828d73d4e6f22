/*
 * Stateless helpers that put game values on a panel's bound children, plus access to the one
 * shared event bus; a child that is not bound is skipped.
 */
#include "hub/base/panel_view.h"

#include <string>

#include "engine/core/scene_object.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/widgets/my_tmp.h"

namespace hub {

fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

void Show(engine::Component* c, bool on) {
    if (c) c->Owner().SetActive(on);
}

void ShowDifficulty(fw::MyTMP* label, GameDifficulty difficulty, const DifficultyColors& colors) {
    if (!label) return;
    const auto set = [label](fw::LanguageDefine key, engine::Color color) {
        label->SetText(fw::I18NMgr::S().GetCurrentLanguageStr(key));
        label->SetColor(color);
    };
    // Text and colour are set together in each case, so they can't disagree.
    switch (difficulty) {
    case GameDifficulty::Easy: set(fw::LanguageDefine::Gamepage_Easy, colors.easy); break;
    case GameDifficulty::Medium: set(fw::LanguageDefine::Gamepage_Medium, colors.medium); break;
    case GameDifficulty::Hard: set(fw::LanguageDefine::Gamepage_Hard, colors.hard); break;
    default: break;
    }
}

// Exactly one badge is on: a count of 3 shows "3", while 0 or less shows the advertisement badge
// and leaves the label's old text.
void ShowHintCount(int count, engine::Component* ads, engine::Component* countBadge, fw::MyTMP* countLabel) {
    Show(ads, count < 1);
    Show(countBadge, count >= 1);
    if (countLabel && count >= 1) countLabel->SetText(std::to_string(count));
}

}  // namespace hub
