#pragma once
// LanguageChecker: the language drop-down of the settings page. `language` shows the current
// language, `language1` and `language2` the two others (English, Spanish, Portuguese); a language
// outside these three leaves the layout's texts as they are and its options change nothing. The
// checker's button opens or closes the list (its height tweens between 0 and MaxHeight in 0.3 s);
// the two option buttons switch the language through the localisation manager, close the list
// and log "Setting_Language" with the current language's name. Clicks while the list moves are
// ignored. The buttons are the checker's own fields and it binds them itself. Main thread only.

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/all_language.h"
#include "framework/ui/widgets/my_tmp.h"

namespace hub {

class LanguageChecker : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kAnimSeconds = 0.3f;

    LanguageChecker() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::RectTransform> items;
    engine::Ref<fw::MyTMP> language;
    engine::Ref<fw::MyTMP> language1;
    engine::Ref<fw::MyTMP> language2;
    int MaxHeight = 270;  // canvas units of the open list
    engine::Ref<engine::Button> button;   // opens and closes the list
    engine::Ref<engine::Button> button1;  // the first option
    engine::Ref<engine::Button> button2;  // the second option

    // The language the first and second option switch to from `current` (`current` itself for a
    // language outside the three).
    static fw::AllLanguage Option1(fw::AllLanguage current);
    static fw::AllLanguage Option2(fw::AllLanguage current);

    void UpdateLanguages();
    void OnCheckerClick();
    void ShowItems();
    void HideItems();
    void OnLanguage1Click();
    void OnLanguage2Click();

    bool showed() const { return _showed; }
    bool animating() const { return _anim; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Choose(fw::AllLanguage target);

    bool _showed = false;
    bool _anim = false;
};

}  // namespace hub
