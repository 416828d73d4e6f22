/*
 * Supplies the answers for new games and checks guesses. Init loads the list for the current
 * language, and GetNextWord draws an index into it, which _lastLevel carries to the next draw.
 * Guesses are checked against a separate list, which Init leaves alone.
 */
#include "games/words/wordguess/word_guess_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/asset.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/i18n_mgr.h"
#include "games/common/engine_random_draw.h"
#include "games/words/wordguess/word_guess_helper.h"

namespace games::wordguess {

WordGuessManager::WordGuessManager() = default;

WordGuessManager::~WordGuessManager() = default;

void WordGuessManager::Init() {
    // -1 matches no index, so the first draw after Init excludes nothing.
    _lastLevel = -1;
    LoadWords();
}

std::string WordGuessManager::GetLevelDataConfigFileName() {
    switch (fw::I18NMgr::S().language()) {
    case fw::AllLanguage::Portuguese: return "wordGuessLevelConfig_PT";
    case fw::AllLanguage::Spanish: return "wordGuessLevelConfig_ES";
    default: return "wordGuessLevelConfig";
    }
}

void WordGuessManager::LoadWords() {
    const std::string name = GetLevelDataConfigFileName();
    const std::optional<std::string> text = LoadText(name);
    if (!text) {
        engine::log::Error("WordGuessManager: no answer list \"{}\": every answer is HELLO", name);
        // Drops the words of an earlier language too; the empty list is what makes GetNextWord
        // fall back.
        _levelConfig.clear();
        return;
    }
    _levelConfig = WordGuessHelper::ParseAnswerList(*text);
}

std::string WordGuessManager::GetNextWord() {
    EngineRandomDraw random;
    return GetNextWord(random);
}

std::string WordGuessManager::GetNextWord(RandomDraw& random) {
    // Must come before the lookup: it leaves _lastLevel at -1 or at an index valid for the list as
    // it is now.
    UpdateNextLevel(random);
    if (_lastLevel < 0) return "HELLO";
    std::string word = _levelConfig[static_cast<std::size_t>(_lastLevel)];
    // Changes a to z only; other bytes pass unchanged.
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return word;
}

void WordGuessManager::UpdateNextLevel(RandomDraw& random) {
    const int n = static_cast<int>(_levelConfig.size());
    if (n == 0) {
        _lastLevel = -1;
        return;
    }
    // Without this case the redraw loop below would not end once _lastLevel is 0.
    if (n == 1) {  // nothing else to draw: the one entry again
        _lastLevel = 0;
        return;
    }
    // With three entries and _lastLevel 1, a draw of 1 is repeated until 0 or 2 comes. Indexes are
    // compared, not words.
    int next = random.Range(0, n);
    while (next == _lastLevel) next = random.Range(0, n);
    _lastLevel = next;
}

bool WordGuessManager::IsRightWord(std::string_view word) {
    TryInitAllWordDic();
    return _allWordDic.Contains(word);
}

void WordGuessManager::TryInitAllWordDic() {
    // Emptiness stands for "not built yet".
    if (_allWordDic.empty()) _allWordDic = ValidGuessList::FromDictionary();
}

std::optional<std::string> WordGuessManager::LoadText(std::string_view name) {
    if (m_Source) return m_Source(name);
    fw::ResMgr* mgr = fw::ResMgr::S();
    // A loader belongs to the manager it was allocated under, so a changed manager means handing
    // it back and taking a new one.
    if (!m_Loader || m_Mgr.Get() != mgr) {
        if (m_Loader) m_Loader->Recycle2Cache();
        m_Loader = fw::ResLoader::Allocate("WordGuess");
        m_Mgr = mgr;
    }
    const engine::AssetPtr asset = m_Loader->LoadSync(name);
    if (!asset || asset->kind != engine::AssetKind::Text || !asset->text) return std::nullopt;
    // Copied out before the asset is released.
    std::string text = asset->text->text;
    m_Loader->ReleaseRes(name);
    return text;
}

}  // namespace games::wordguess
