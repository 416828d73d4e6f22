/*
 * Keeps one found flag per cell and turns it into the colour of the cell's text. Init, SetClick
 * and ResetColor reach the text through Word(), which stores the reference it finds; SetFind
 * raises the flag and then paints through SetClick.
 */
#include "games/words/wordsearch/search_word_item.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace games::wordsearch {

const engine::TypeInfo& SearchWordItem::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SearchWordItem>("SearchWordItem", &engine::Behaviour::StaticType());
    return info;
}

engine::Text* SearchWordItem::Word() {
    if (!_word) _word = Owner().GetComponentInChildren<engine::Text>(true);
    return _word.Get();
}

void SearchWordItem::Init(const std::string& letter, float fontSize) {
    // Cleared before ResetColor below, which reads it: a reused cell that was found in the last
    // game would otherwise stay white.
    _isFind = false;
    if (engine::Text* text = Word()) {
        text->SetText(letter);
        text->SetFontSize(static_cast<int>(std::lround(fontSize)));
    }
    ResetColor();
}

void SearchWordItem::SetClick() {
    if (engine::Text* text = Word()) text->SetColor(engine::Color::White());
}

void SearchWordItem::SetFind() {
    _isFind = true;
    SetClick();
}

void SearchWordItem::ResetColor() {
    if (engine::Text* text = Word()) text->SetColor(_isFind ? engine::Color::White() : engine::Color::Black());
}

// Being const, it reads the stored reference and does not search: the result is empty until Init
// or another call of Word() has found the text.
std::string SearchWordItem::Letter() const { return _word ? _word->GetText() : std::string(); }

}  // namespace games::wordsearch
