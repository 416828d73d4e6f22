#pragma once
// MyTMP: the localised text of screens' panels (MyText's rules), which can also name its key by
// text (languageKey, used when key is None; a name that is no key shows "no_<name>"). Every text
// it shows, looked up or set, goes through its case transform.

#include <string>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/ui/text.h"
#include "framework/runtime/all_language.h"
#include "framework/runtime/auto_translate_text.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/language_define.h"

namespace fw {

class MyTMP : public engine::Text {
    TOVEX_COMPONENT_TYPE()

public:
    AllLanguage language = AllLanguage::English;  // used only by ReTranslation
    LanguageDefine key = LanguageDefine::None;
    std::string languageKey;
    TransTxtPostType type = TransTxtPostType::None;
    bool isOnlyText = true;
    std::vector<std::string> _args;  // format arguments

    void SetKeyValue(LanguageDefine languageKeyValue, std::vector<std::string> value);
    void ReTranslation();
    // Applies the case transform and shows the text.
    void SetText(const std::string& str);
    // The preferred height of the current text, measured afresh.
    float GetPreHeight();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Translate(AllLanguage lan);
    void OnLanguageChange(int, EventParams);
    OnEvent Listener() { return OnEvent::Bind(this, &MyTMP::OnLanguageChange); }
};

}  // namespace fw
