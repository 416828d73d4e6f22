/*
 * Shows a word in a text element and plays its found pulse as two chained scale tweens. Text()
 * resolves the element for both Init and PlayAnim, searching the children only while the field is
 * empty.
 */
#include "games/words/wordsearch/search_word_overview_text.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"

namespace games::wordsearch {

const engine::TypeInfo& SearchWordOverviewText::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SearchWordOverviewText>("SearchWordOverviewText", &engine::Behaviour::StaticType())
            .Field("text", &SearchWordOverviewText::text);
    return info;
}

engine::Text* SearchWordOverviewText::Text() {
    if (!text) text = Owner().GetComponentInChildren<engine::Text>(true);
    return text.Get();
}

void SearchWordOverviewText::Init(const std::string& word, float fontSize) {
    if (engine::Text* t = Text()) {
        t->SetText(word);
        t->SetFontSize(static_cast<int>(std::lround(fontSize)));
    }
}

void SearchWordOverviewText::PlayAnim(engine::Color color) {
    engine::Text* t = Text();
    if (!t) return;
    engine::Transform& transform = t->GetTransform();
    // The callback runs at the peak, 0.2 s later, when the text may be gone, so it captures a
    // reference and checks it again instead of keeping the raw pointer.
    engine::DoScale(transform, kPulseScale, kPulseSeconds).OnComplete([t = engine::Ref<engine::Text>(t), color] {
        engine::Text* label = t.Get();
        if (!label) return;
        label->SetColor(color);
        // Returns to scale 1, not to the scale the pulse began with, so a word is expected to rest
        // at 1.
        engine::DoScale(label->GetTransform(), 1, kPulseSeconds);
    });
}

}  // namespace games::wordsearch
