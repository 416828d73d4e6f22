#pragma once
// ValidGuessList: the words a guess may be, the word dictionary's keys in its order (views of the
// chunks' constant texts) with a hash set of them. A guess is lower-cased (A to Z) and looked up
// exactly, whatever its length; the check allocates nothing.

#include <cstddef>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace games::wordguess {

class ValidGuessList {
public:
    // The dictionary's keys, in its order (a new dictionary is built and dropped).
    static ValidGuessList FromDictionary();
    // The given words, in order (tests).
    static ValidGuessList FromWords(std::vector<std::string_view> words);

    bool empty() const { return m_Words.empty(); }
    std::size_t size() const { return m_Words.size(); }
    const std::vector<std::string_view>& Words() const { return m_Words; }

    bool Contains(std::string_view guess) const;

private:
    std::vector<std::string_view> m_Words;
    std::unordered_set<std::string_view> m_Set;
};

}  // namespace games::wordguess
