#pragma once
// WordSearchConfigs: the level store of word search. For each difficulty it holds the levels of
// the current language's level file ("search_easy_en" … "search_hard_pt"), text assets loaded by
// name through the resource loader "WordSearch", and it owns the palette of found words. The
// word-search page refills it each time it is created, so a change of language counts from the
// next opening. Main thread only.
//
// A file that is missing or is no JSON array of levels gives one logged error and no levels for
// its difficulty; the other files load. Of two entries of one level number the first wins.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "framework/runtime/singleton.h"
#include "games/words/wordsearch/search_level_table.h"
#include "hub/game_difficulty.h"

namespace fw {
class ResLoader;
class ResMgr;
}  // namespace fw

namespace games::wordsearch {

class WordSearchConfigs : public fw::TSingleton<WordSearchConfigs> {
public:
    // The text of a named text asset, or none when it cannot be loaded.
    using TextSource = std::function<std::optional<std::string>(std::string_view name)>;

    WordSearchConfigs();
    ~WordSearchConfigs() override;

    // The palette, a new list on every read.
    std::vector<engine::Color> WordColors() const;

    // The level of that number at Easy, Medium or Hard; null for another difficulty or a number the
    // file lacks. Valid until the next UpdateConfigs.
    const SearchLevelDataConfig* GetLevelConfig(int level, hub::GameDifficulty difficulty) const;

    // Empties the three tables and loads easy, medium and hard for the current language.
    void UpdateConfigs();
    // "pt" in Portuguese, "es" in Spanish, "en" in every other language.
    static std::string GetConfigSuffix();

    // Where the level files come from (tests); an empty source restores the loader "WordSearch".
    void UseTextSource(TextSource source) { m_Source = std::move(source); }

private:
    void UpdateLevelConfigs();
    void LoadLevelConfig(SearchLevelTable& table, const std::string& fileName);
    std::optional<std::string> LoadText(std::string_view name);

    SearchLevelTable _easy;
    SearchLevelTable _medium;
    SearchLevelTable _hard;
    TextSource m_Source;
    std::shared_ptr<fw::ResLoader> m_Loader;
    engine::Ref<fw::ResMgr> m_Mgr;  // the manager m_Loader's resources are registered with
};

}  // namespace games::wordsearch
