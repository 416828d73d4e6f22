#pragma once
// SearchWordOverviewText: one word of the word list. It shows the word at the list's size and,
// when the word is found, pulses (up to 1.3 times its size in 0.2 s, then the stroke's colour,
// then back in 0.2 s); the tweens die with the node. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace games::wordsearch {

class SearchWordOverviewText : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseSeconds = 0.2f;  // each way

    SearchWordOverviewText() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Text> text;  // part of the word's template, not owned

    // Shows `word` at `fontSize` (drawn at the nearest whole size).
    void Init(const std::string& word, float fontSize);
    // The found pulse, ending in `color` (returns at once).
    void PlayAnim(engine::Color color);
    engine::Text* Text();
};

}  // namespace games::wordsearch
