#pragma once
// SearchWordAnswerBoard: the list of the words to find, above the grid. It lays a level's words
// out in at most two centred rows at one size, as large as fits (word_list_layout.h, measured
// with its measuring text at the largest size and scaled linearly), pulses a word when it is
// found and leaves it in the colour of its stroke. Word nodes are copies of the word template
// made inside the component's own rectangle and reused from level to level. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/words/wordsearch/search_word_overview_text.h"
#include "games/words/wordsearch/word_list_layout.h"

namespace engine {
class Template;
}

namespace games::wordsearch {

class SearchWordAnswerBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    SearchWordAnswerBoard() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Text> measureText;  // measures words only; part of the layout, not owned

    // The word node's template (the page loads it).
    void SetTemplate(std::shared_ptr<engine::Template> word) { searchWordOverviewText = std::move(word); }
    // Lays out and shows the words of a new level.
    void SetBoard(const std::vector<std::string>& answer);
    // The found pulse of `word`, left in `color`; a word not in the list is ignored.
    void FindWord(const std::string& word, engine::Color color);
    // Every word node black and hidden.
    void ResetWord();

    // The game's measure of words: `text`'s preferred width at the largest size, scaled linearly
    // (tools checking level data measure with it too). `text` must outlive the measure.
    static WordMeasure MeasureWith(engine::Text& text);

    float Width() const { return width; }
    const WordListLayout& Layout() const { return _layout; }
    // The node of `word`, or null.
    SearchWordOverviewText* WordNode(const std::string& word) const;
    std::size_t NodeCount() const { return _wordList.size(); }

protected:
    void Awake() override;

private:
    void CreateWords();

    std::shared_ptr<engine::Template> searchWordOverviewText;
    engine::Ref<engine::RectTransform> content;
    float width = 0;
    std::vector<std::string> _answer;
    WordListLayout _layout;
    std::map<std::string, engine::Ref<SearchWordOverviewText>> wordDic;
    std::vector<engine::Ref<SearchWordOverviewText>> _wordList;
};

}  // namespace games::wordsearch
