/*
 * Looks up the text for a key in a given language, fills in the arguments, applies the case
 * transform and hands the result to engine::Text. Start, enabling, language events and SetKeyValue
 * pass the current language to Translate, while ReTranslation passes the component's own field.
 */
#include "framework/ui/widgets/my_text.h"

#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/i18n_mgr.h"

namespace fw {

const engine::TypeInfo& MyText::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<MyText>("MyText", &engine::Text::StaticType())
                                             .Field("language", &MyText::language)
                                             .Field("key", &MyText::key)
                                             .Field("type", &MyText::type)
                                             .Field("isOnlyText", &MyText::isOnlyText)
                                             .Field("_args", &MyText::_args);
    return info;
}

AllLanguage MyText::CurrentLanguage() { return I18NMgr::S().language(); }

void MyText::Start() { Translate(CurrentLanguage()); }

void MyText::OnEnable() {
    engine::Text::OnEnable();
    if (!isOnlyText) EnumEventSystem::S().Register(EngineEventID::OnLanguageChange, Listener());
    Translate(CurrentLanguage());
}

void MyText::OnDisable() {
    // Done without testing isOnlyText, which is public and may have been switched on since the
    // listener was registered.
    EnumEventSystem::S().UnRegister(EngineEventID::OnLanguageChange, Listener());
    engine::Text::OnDisable();
}

void MyText::Translate(AllLanguage lan) {
    if (isOnlyText || key == LanguageDefine::None) return;
    const std::vector<FormatArg> args(_args.begin(), _args.end());
    SetText(ApplyTransTxtPostType(I18NMgr::S().GetFormatLanguageStr(lan, key, args), type));
}

void MyText::SetKeyValue(LanguageDefine languageKey, std::vector<std::string> value) {
    // Key and arguments are stored even while isOnlyText is set; Translate then returns early and
    // the shown text stays.
    key = languageKey;
    _args = std::move(value);
    Translate(CurrentLanguage());
}

void MyText::ReTranslation() {
    // The reset must precede the lookup, or the text would come from the old table. The chosen
    // language lasts until the next translation into the current one.
    I18NMgr::S().ResetConfig(language);
    Translate(language);
}

}  // namespace fw
