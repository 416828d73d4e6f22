#pragma once
// SearchWordItem: one letter cell of the word-search grid. Its letter (the text element of the
// cell's own node, found on first use) is black while the cell is not found and white while it
// is found or part of the selection, so it reads on the stroke drawn under it. Cells are made
// by the board and reused from game to game. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace games::wordsearch {

class SearchWordItem : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    SearchWordItem() : engine::Behaviour(engine::kHookNone) {}

    // A new game's letter: not found, black, at `fontSize` (drawn at the nearest whole size).
    void Init(const std::string& letter, float fontSize);
    // Part of the selection: white.
    void SetClick();
    // Part of a found word: white from now on.
    void SetFind();
    // The colour of its state: white when found, else black.
    void ResetColor();

    bool IsFind() const { return _isFind; }
    std::string Letter() const;
    engine::Text* Word();

private:
    bool _isFind = false;
    engine::Ref<engine::Text> _word;
};

}  // namespace games::wordsearch
