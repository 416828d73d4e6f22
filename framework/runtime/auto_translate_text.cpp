/*
 * Looks up the text of a key in I18NMgr, adjusts its letter case and writes it to a text
 * component. Awake, OnEnable, the language event and SetKeyValue all lead to Translate with the
 * manager's current language; ReTranslation alone uses the component's own language field.
 * OnEnable and OnDisable pair the event registration.
 */
#include "framework/runtime/auto_translate_text.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/util/text_case.h"
#include "framework/util/text_extensions.h"

namespace fw {

const engine::TypeInfo& AutoTranslateText::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<AutoTranslateText>("AutoTranslateText", &engine::Behaviour::StaticType())
            .Field("language", &AutoTranslateText::language)
            .Field("key", &AutoTranslateText::key)
            .Field("type", &AutoTranslateText::type)
            .Field("text", &AutoTranslateText::text);
    return info;
}

std::string ApplyTransTxtPostType(std::string text, TransTxtPostType type) {
    switch (type) {
        case TransTxtPostType::ToUpper: return ToUpperText(text);
        case TransTxtPostType::ToLower: return ToLowerText(text);
        // Lowered first, so capitals further on do not survive: "hELLO" is "hello" before its
        // first letter is raised.
        case TransTxtPostType::Capital1st: return CustomExtensions::FirstToUpper(ToLowerText(text));
        case TransTxtPostType::Capital1stAny: return CustomExtensions::CapitalFirstAny(ToLowerText(text));
        case TransTxtPostType::None: break;
    }
    return text;
}

// Registering and unregistering both build the listener here, from the same object and method, so
// they name the same handler.
OnEvent AutoTranslateText::Listener() { return OnEvent::Bind(this, &AutoTranslateText::HandleEvent); }

void AutoTranslateText::Awake() {
    if (!text) text = Owner().GetComponent<engine::Text>();
    Translate(I18NMgr::S().language());
}

void AutoTranslateText::OnEnable() {
    EnumEventSystem::S().Register(EngineEventID::OnLanguageChange, Listener());
    // Language changes are not heard while disabled, so the text is brought up to date here.
    Translate(I18NMgr::S().language());
}

void AutoTranslateText::OnDisable() { EnumEventSystem::S().UnRegister(EngineEventID::OnLanguageChange, Listener()); }

void AutoTranslateText::Translate(AllLanguage lan) {
    // Looked up again because Translate is public and can run before Awake has filled the
    // reference.
    if (!text) text = Owner().GetComponent<engine::Text>();
    engine::Text* target = text.Get();
    if (!target) {
        engine::log::Error("Not Find Text Component On:{}", Owner().Name());
        return;
    }
    if (key == LanguageDefine::None) {
        target->SetText("");
        return;
    }
    const std::vector<FormatArg> args(m_Value.begin(), m_Value.end());
    target->SetText(ApplyTransTxtPostType(I18NMgr::S().GetFormatLanguageStr(lan, key, args), type));
}

void AutoTranslateText::ReTranslation() {
    I18NMgr::S().ResetConfig(language);
    Translate(language);
}

void AutoTranslateText::SetKeyValue(LanguageDefine newKey, std::vector<std::string> value) {
    // Arguments and key must both be in place before Translate, which reads them from the members.
    m_Value = std::move(value);
    key = newKey;
    Translate(I18NMgr::S().language());
}

void AutoTranslateText::HandleEvent(int, EventParams) { Translate(I18NMgr::S().language()); }

}  // namespace fw
