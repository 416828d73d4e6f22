#pragma once
// MyText: a UI text that shows a localised text by key and follows language changes. While
// isOnlyText is set (the default) it is a plain text and never translates. Otherwise it translates
// when it starts, each time it is enabled, on every OnLanguageChange while enabled (it listens only
// then) and on SetKeyValue, always into the current language; key None leaves the text alone.

#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/ui/text.h"
#include "framework/runtime/all_language.h"
#include "framework/runtime/auto_translate_text.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/language_define.h"

namespace fw {

class MyText : public engine::Text {
    TOVEX_COMPONENT_TYPE()

public:
    AllLanguage language = AllLanguage::English;  // used only by ReTranslation
    LanguageDefine key = LanguageDefine::None;
    TransTxtPostType type = TransTxtPostType::None;
    bool isOnlyText = true;
    std::vector<std::string> _args;  // format arguments

    // Stores the key and the arguments and translates at once.
    void SetKeyValue(LanguageDefine languageKey, std::vector<std::string> value);
    // Drops the table of `language` and translates into it (the next lookup reloads the table).
    void ReTranslation();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Translate(AllLanguage lan);
    void OnLanguageChange(int, EventParams) { Translate(CurrentLanguage()); }
    OnEvent Listener() { return OnEvent::Bind(this, &MyText::OnLanguageChange); }
    static AllLanguage CurrentLanguage();
};

}  // namespace fw
