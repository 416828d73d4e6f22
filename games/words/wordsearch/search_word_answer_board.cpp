/*
 * Shows a level's words as a list of reusable nodes. SetBoard stores the words, has FitWordList
 * pick one font size and a position per word, then CreateWords fills the nodes and the
 * word-to-node map that FindWord and WordNode read. Awake has to run first: it supplies the width
 * to fit into and the parent that new nodes need.
 */
#include "games/words/wordsearch/search_word_answer_board.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/resources/template.h"
#include "engine/tween/tweens.h"
#include "framework/ui/ui_tools.h"

namespace games::wordsearch {

const engine::TypeInfo& SearchWordAnswerBoard::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SearchWordAnswerBoard>("SearchWordAnswerBoard", &engine::Behaviour::StaticType())
            .Field("measureText", &SearchWordAnswerBoard::measureText);
    return info;
}

void SearchWordAnswerBoard::Awake() {
    content = Owner().GetComponent<engine::RectTransform>();
    if (content) width = content->GetRect().width;
}

// Each call of the measure overwrites the size and string of `text`, so that text cannot double as
// one on show.
WordMeasure SearchWordAnswerBoard::MeasureWith(engine::Text& text) {
    return LinearMeasure([&text](std::string_view word) {
        text.SetFontSize(static_cast<int>(kMaxFontSize));
        text.SetText(std::string(word));
        return text.PreferredWidth();
    });
}

void SearchWordAnswerBoard::SetBoard(const std::vector<std::string>& answer) {
    _answer = answer;
    engine::Text* text = measureText.Get();
    if (!text) {
        engine::log::Error("SearchWordAnswerBoard: no measuring text: the words cannot be laid out");
        return;
    }
    _layout = FitWordList(_answer, width, MeasureWith(*text));
    if (!_layout.fits) {
        engine::log::Warning("SearchWordAnswerBoard: the {} words do not fit the list at size {}: they run over it",
                             _answer.size(), kMinFontSize);
    }
    CreateWords();
}

// Slot i of _wordList serves word i. A live node is reused, a dead one is replaced in its slot and
// a missing one is appended: going from 5 words to 8 keeps nodes 0 to 4 and makes three.
void SearchWordAnswerBoard::CreateWords() {
    wordDic.clear();
    engine::SceneObject* parent = content ? &content->Owner() : nullptr;
    std::size_t i = 0;
    for (; i < _answer.size(); ++i) {
        SearchWordOverviewText* node = i < _wordList.size() ? _wordList[i].Get() : nullptr;
        if (node) {
            node->Owner().SetActive(true);
        } else {
            engine::SceneObject* copy = searchWordOverviewText && parent ? searchWordOverviewText->Instantiate(parent, false) : nullptr;
            if (copy) fw::UITools::SetSceneObjectLayer(*copy, parent->Layer());  // the panel shows its layer
            node = copy ? copy->GetComponent<SearchWordOverviewText>() : nullptr;
            if (!node) {
                engine::log::Error("SearchWordAnswerBoard: no word template: the list stays empty");
                break;
            }
            copy->SetActive(true);
            if (i < _wordList.size()) _wordList[i] = node;
            else _wordList.emplace_back(node);
        }
        node->Init(_answer[i], _layout.fontSize);
        if (auto* rect = node->Owner().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(_layout.positions[i]);
        // A word listed twice gets two nodes, and the map keeps the later one, so FindWord pulses
        // that one alone.
        wordDic[_answer[i]] = node;
    }
    // Starts where the loop above stopped, so it hides what a longer level left over (8 words,
    // then 5, hides slots 5 to 7) and also the remaining slots after a failed copy.
    for (std::size_t k = i; k < _wordList.size(); ++k) {
        if (SearchWordOverviewText* node = _wordList[k].Get()) node->Owner().SetActive(false);
    }
}

SearchWordOverviewText* SearchWordAnswerBoard::WordNode(const std::string& word) const {
    const auto it = wordDic.find(word);
    return it == wordDic.end() ? nullptr : it->second.Get();
}

void SearchWordAnswerBoard::FindWord(const std::string& word, engine::Color color) {
    if (SearchWordOverviewText* node = WordNode(word)) node->PlayAnim(color);
}

// Keeps the nodes and wordDic, so WordNode still finds a hidden node until the next CreateWords.
void SearchWordAnswerBoard::ResetWord() {
    for (const auto& ref : _wordList) {
        if (SearchWordOverviewText* node = ref.Get()) {
            if (engine::Text* text = node->Text()) {
                // A pulse still running would colour the next level's word.
                engine::Tweens::KillTweensOf(&text->GetTransform());
                // A killed pulse may stop between two sizes, so the scale is put back by hand.
                text->GetTransform().SetLocalScale({1, 1, 1});
                text->SetColor(engine::Color::Black());
            }
            node->Owner().SetActive(false);
        }
    }
}

}  // namespace games::wordsearch
