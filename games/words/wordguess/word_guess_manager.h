#pragma once
// WordGuessManager: the word game's answers and guess check for the process. Init (at each
// opening of the game page) reads the answer list of the current language, the text asset
// "wordGuessLevelConfig" ("_ES" in Spanish, "_PT" in Portuguese) through the resource loader
// "WordGuess". The next answer is drawn from the engine's random source, never the same entry twice
// running (a list of one entry gives that entry every time; an empty list gives "HELLO"). The
// valid-guess list is built from the word dictionary at the first check and kept for the process.
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "framework/runtime/singleton.h"
#include "games/common/random_draw.h"
#include "games/words/wordguess/valid_guess_list.h"

namespace fw {
class ResLoader;
class ResMgr;
}  // namespace fw

namespace games::wordguess {

class WordGuessManager : public fw::TSingleton<WordGuessManager> {
public:
    // The text of a named text asset, or none when it cannot be loaded.
    using TextSource = std::function<std::optional<std::string>(std::string_view name)>;

    WordGuessManager();
    ~WordGuessManager() override;

    // No current answer, then LoadWords.
    void Init();
    void LoadWords();
    static std::string GetLevelDataConfigFileName();

    // The next answer, upper case: the entry UpdateNextLevel draws, or "HELLO" for an empty list.
    std::string GetNextWord();
    std::string GetNextWord(RandomDraw& random);
    void UpdateNextLevel(RandomDraw& random);

    // The guess, lower-cased, is a dictionary key (of any length).
    bool IsRightWord(std::string_view word);
    void TryInitAllWordDic();
    const ValidGuessList& AllWordDic() const { return _allWordDic; }

    const std::vector<std::string>& LevelConfig() const { return _levelConfig; }
    int LastLevel() const { return _lastLevel; }

    // Where the answer lists come from (tests); an empty source restores the loader.
    void UseTextSource(TextSource source) { m_Source = std::move(source); }

private:
    std::optional<std::string> LoadText(std::string_view name);

    std::vector<std::string> _levelConfig;
    int _lastLevel = -1;
    ValidGuessList _allWordDic;
    TextSource m_Source;
    std::shared_ptr<fw::ResLoader> m_Loader;
    engine::Ref<fw::ResMgr> m_Mgr;  // the manager m_Loader's resources are registered with
};

}  // namespace games::wordguess
