/*
 * Runs the drop-down on two flags: the tween callbacks alone change _showed, and _anim holds off
 * clicks from the start of a tween to its end. An option click works out its target from the
 * manager's current language; Choose then switches, saves, closes the list, rewrites the labels
 * and logs. No copy of the language is kept here.
 */
#include "hub/settings/language_checker.h"

#include <string>

#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/i18n_mgr.h"
#include "hub/settings/page_services.h"
#include "hub/settings/rect_helpers.h"

namespace hub {

using fw::AllLanguage;

const engine::TypeInfo& LanguageChecker::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<LanguageChecker>("LanguageChecker", &engine::Behaviour::StaticType())
            .Field("items", &LanguageChecker::items)
            .Field("language", &LanguageChecker::language)
            .Field("language1", &LanguageChecker::language1)
            .Field("language2", &LanguageChecker::language2)
            .Field("MaxHeight", &LanguageChecker::MaxHeight)
            .Field("button", &LanguageChecker::button)
            .Field("button1", &LanguageChecker::button1)
            .Field("button2", &LanguageChecker::button2);
    return info;
}

// Must name the same languages, in the same order, as the first and second labels in
// UpdateLanguages. With Spanish current, this gives English and Option2 gives Portuguese, matching
// the labels English and Português.
AllLanguage LanguageChecker::Option1(AllLanguage current) {
    switch (current) {
    case AllLanguage::English: return AllLanguage::Portuguese;
    case AllLanguage::Portuguese:
    case AllLanguage::Spanish: return AllLanguage::English;
    default: return current;
    }
}

AllLanguage LanguageChecker::Option2(AllLanguage current) {
    switch (current) {
    case AllLanguage::English:
    case AllLanguage::Portuguese: return AllLanguage::Spanish;
    case AllLanguage::Spanish: return AllLanguage::Portuguese;
    default: return current;
    }
}

void LanguageChecker::Awake() {
    if (engine::Button* b = button.Get()) b->onClick.Add([this] { OnCheckerClick(); });
    if (engine::Button* b = button1.Get()) b->onClick.Add([this] { OnLanguage1Click(); });
    if (engine::Button* b = button2.Get()) b->onClick.Add([this] { OnLanguage2Click(); });
}

void LanguageChecker::Start() {
    UpdateLanguages();
    // The height is set without a tween, so it agrees with _showed being false and leaves _anim
    // clear for the first click.
    if (engine::RectTransform* list = items.Get()) SetHeight(*list, 0);
}

void LanguageChecker::UpdateLanguages() {
    const char* current = nullptr;
    const char* first = nullptr;
    const char* second = nullptr;
    switch (fw::I18NMgr::S().language()) {
    case AllLanguage::English: current = "English", first = "Português", second = "Español"; break;
    case AllLanguage::Portuguese: current = "Português", first = "English", second = "Español"; break;
    case AllLanguage::Spanish: current = "Español", first = "English", second = "Português"; break;
    // Leaving here keeps the three null pointers from reaching SetText.
    default: return;
    }
    if (fw::MyTMP* t = language.Get()) t->SetText(current);
    if (fw::MyTMP* t = language1.Get()) t->SetText(first);
    if (fw::MyTMP* t = language2.Get()) t->SetText(second);
}

void LanguageChecker::OnCheckerClick() {
    if (_anim) return;
    if (_showed) HideItems();
    else ShowItems();
}

void LanguageChecker::ShowItems() {
    engine::RectTransform* list = items.Get();
    if (!list) return;
    // Set only once the list is known to exist: without a tween no callback would clear the flag,
    // and clicks would stay ignored.
    _anim = true;
    // The tween is linked to the list, not to this component, so the callback holds a Ref and
    // checks that the checker still exists.
    DoHeight(*list, static_cast<float>(MaxHeight), kAnimSeconds).OnComplete([self = engine::Ref<LanguageChecker>(this)] {
        if (LanguageChecker* c = self.Get()) c->_showed = true, c->_anim = false;
    });
}

void LanguageChecker::HideItems() {
    engine::RectTransform* list = items.Get();
    if (!list) return;
    _anim = true;
    DoHeight(*list, 0, kAnimSeconds).OnComplete([self = engine::Ref<LanguageChecker>(this)] {
        if (LanguageChecker* c = self.Get()) c->_showed = false, c->_anim = false;
    });
}

void LanguageChecker::OnLanguage1Click() {
    if (_anim) return;
    Choose(Option1(fw::I18NMgr::S().language()));
}

void LanguageChecker::OnLanguage2Click() {
    if (_anim) return;
    Choose(Option2(fw::I18NMgr::S().language()));
}

void LanguageChecker::Choose(AllLanguage target) {
    fw::I18NMgr& i18n = fw::I18NMgr::S();
    // A target equal to the current language skips the switch and the save, yet the list still
    // closes and the event is still logged.
    if (target != i18n.language()) {
        i18n.ChangeLanguage(target);
        // The choice sits in the preference store beside the other settings: flushed at once too.
        fw::CSecurePrefs::Save();
    }
    HideItems();
    UpdateLanguages();
    // Read after the switch, so picking Portuguese from English logs Portuguese.
    PageServices::LogEvent("Setting_Language", "state", fw::EnumToString(i18n.language()));
}

}  // namespace hub
