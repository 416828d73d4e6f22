/*
 * Turns a key, given as an enum value or as a name, into shown text through the localisation
 * manager. Lookups and direct callers meet in SetText, which applies the case transform before the
 * base class receives the string. The language listener is held between enabling and disabling,
 * and its handler translates again into the new current language.
 */
#include "framework/ui/widgets/my_tmp.h"

#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/i18n_mgr.h"

namespace fw {

const engine::TypeInfo& MyTMP::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<MyTMP>("MyTMP", &engine::Text::StaticType())
                                             .Field("language", &MyTMP::language)
                                             .Field("key", &MyTMP::key)
                                             .Field("languageKey", &MyTMP::languageKey)
                                             .Field("type", &MyTMP::type)
                                             .Field("isOnlyText", &MyTMP::isOnlyText)
                                             .Field("_args", &MyTMP::_args);
    return info;
}

void MyTMP::Start() { Translate(I18NMgr::S().language()); }

void MyTMP::OnEnable() {
    engine::Text::OnEnable();
    if (!isOnlyText) EnumEventSystem::S().Register(EngineEventID::OnLanguageChange, Listener());
    Translate(I18NMgr::S().language());
}

void MyTMP::OnDisable() {
    EnumEventSystem::S().UnRegister(EngineEventID::OnLanguageChange, Listener());
    engine::Text::OnDisable();
}

void MyTMP::OnLanguageChange(int, EventParams) { Translate(I18NMgr::S().language()); }

void MyTMP::Translate(AllLanguage lan) {
    if (isOnlyText) return;
    // The enum key wins when both are set. A lookup by name passes no format arguments, so _args
    // has no effect there; with neither key the current text stays.
    if (key != LanguageDefine::None) {
        const std::vector<FormatArg> args(_args.begin(), _args.end());
        SetText(I18NMgr::S().GetFormatLanguageStr(lan, key, args));
    } else if (!languageKey.empty()) {
        SetText(I18NMgr::S().GetFormatLanguageStr(lan, std::string_view(languageKey)));
    }
}

// The qualified base call avoids recursion, since this method hides the base one. Text set
// directly is replaced by the next translation if a key is set and isOnlyText is false.
void MyTMP::SetText(const std::string& str) { engine::Text::SetText(ApplyTransTxtPostType(str, type)); }

float MyTMP::GetPreHeight() {
    // Marked stale before measuring so that no cached size is returned, and again afterwards so
    // that this measurement is not kept for later readers.
    MarkPreferredSizeStale();
    const float height = PreferredHeight();
    MarkPreferredSizeStale();
    return height;
}

void MyTMP::SetKeyValue(LanguageDefine languageKeyValue, std::vector<std::string> value) {
    key = languageKeyValue;
    _args = std::move(value);
    Translate(I18NMgr::S().language());
}

void MyTMP::ReTranslation() {
    // Dropping the table first makes the following lookup read it anew.
    I18NMgr::S().ResetConfig(language);
    Translate(language);
}

}  // namespace fw
