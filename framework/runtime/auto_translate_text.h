#pragma once
// Shows one localised text in the UI text of its object and follows language changes: it
// translates when it is created, each time it is enabled and on every OnLanguageChange while
// enabled. Main thread only.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "framework/runtime/all_language.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/runtime/language_define.h"
#include "framework/util/enum_table.h"

namespace engine {
class Text;
}

namespace fw {

#define FW_TRANS_TXT_POST_TYPES(X) X(None, 0) X(ToUpper, 1) X(ToLower, 2) X(Capital1st, 3) X(Capital1stAny, 4)
enum class TransTxtPostType { FW_TRANS_TXT_POST_TYPES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(TransTxtPostType, FW_TRANS_TXT_POST_TYPES, Plain)

// The looked-up text transformed by `type` (the localised text widgets share it).
std::string ApplyTransTxtPostType(std::string text, TransTxtPostType type);

class AutoTranslateText : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    AutoTranslateText() : engine::Behaviour(engine::kHookNone) {}

    // Used only by ReTranslation.
    AllLanguage language = AllLanguage::English;
    // None shows the empty text.
    LanguageDefine key = LanguageDefine::None;
    TransTxtPostType type = TransTxtPostType::None;
    // The text written; the one on this object when unset.
    engine::Ref<engine::Text> text;

    // Writes the key's text in `lan`, formatted with the stored arguments and post-processed by
    // `type`; without a text component logs "Not Find Text Component On:" + the object's name.
    void Translate(AllLanguage lan);
    // Drops the table of `language` and translates in it.
    void ReTranslation();
    // Stores the arguments and the key, then translates in the current language.
    void SetKeyValue(LanguageDefine newKey, std::vector<std::string> value);
    void HandleEvent(int id, EventParams args);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    OnEvent Listener();

    std::vector<std::string> m_Value;  // format arguments
};

}  // namespace fw
