/*
 * Fills one level table per difficulty from the text file of the current language and answers
 * lookups from them. UpdateConfigs leads through LoadLevelConfig, which gets the text from
 * LoadText, parses it and adds the levels to its table. Lookups find nothing until UpdateConfigs
 * has run, and pointers they gave out end with the next run.
 */
#include "games/words/wordsearch/word_search_configs.h"

#include "engine/core/log.h"
#include "engine/resources/asset.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/i18n_mgr.h"
#include "games/words/wordsearch/word_colors.h"

namespace games::wordsearch {

WordSearchConfigs::WordSearchConfigs() = default;

WordSearchConfigs::~WordSearchConfigs() = default;

std::vector<engine::Color> WordSearchConfigs::WordColors() const { return GetSearchWordColor(); }

const SearchLevelDataConfig* WordSearchConfigs::GetLevelConfig(int level, hub::GameDifficulty difficulty) const {
    switch (difficulty) {
    case hub::GameDifficulty::Easy: return _easy.Find(level);
    case hub::GameDifficulty::Medium: return _medium.Find(level);
    case hub::GameDifficulty::Hard: return _hard.Find(level);
    default: return nullptr;
    }
}

void WordSearchConfigs::UpdateConfigs() {
    _easy.Clear();
    _medium.Clear();
    _hard.Clear();
    UpdateLevelConfigs();
}

// Read anew for each file name, so a change of language has no effect on tables already filled. In
// Spanish the medium file is "search_medium_es".
std::string WordSearchConfigs::GetConfigSuffix() {
    switch (fw::I18NMgr::S().language()) {
    case fw::AllLanguage::Portuguese: return "pt";
    case fw::AllLanguage::Spanish: return "es";
    default: return "en";
    }
}

void WordSearchConfigs::UpdateLevelConfigs() {
    LoadLevelConfig(_easy, "search_easy_" + GetConfigSuffix());
    LoadLevelConfig(_medium, "search_medium_" + GetConfigSuffix());
    LoadLevelConfig(_hard, "search_hard_" + GetConfigSuffix());
}

void WordSearchConfigs::LoadLevelConfig(SearchLevelTable& table, const std::string& fileName) {
    // Emptied before anything can fail, so both error returns below leave no levels of an earlier
    // language behind.
    table.Clear();
    const std::optional<std::string> text = LoadText(fileName);
    if (!text) {
        engine::log::Error("WordSearchConfigs: no level file \"{}\": no levels for it", fileName);
        return;
    }
    const auto levels = ParseSearchLevels(*text);
    if (!levels.Ok()) {
        engine::log::Error("WordSearchConfigs: level file \"{}\": {}: no levels for it", fileName, levels.Error());
        return;
    }
    // Add reports how many entries it skipped; zero means no repeats and no warning.
    if (const int skipped = table.Add(levels.Value())) {
        engine::log::Warning("WordSearchConfigs: level file \"{}\" repeats {} level numbers: the first entry of each counts",
                             fileName, skipped);
    }
}

// Gives the text from m_Source when one is set, without touching the resource manager. Otherwise
// it loads through a loader that is made on first use and kept for later calls. None covers a
// failed load, an asset of another kind and a text asset without text.
std::optional<std::string> WordSearchConfigs::LoadText(std::string_view name) {
    if (m_Source) return m_Source(name);
    fw::ResMgr* mgr = fw::ResMgr::S();
    // The loader's resources are registered with one manager. When the current manager is a
    // different one, the old loader is handed back and a new one allocated; m_Mgr must change
    // together with m_Loader for this test to hold.
    if (!m_Loader || m_Mgr.Get() != mgr) {
        if (m_Loader) m_Loader->Recycle2Cache();
        m_Loader = fw::ResLoader::Allocate("WordSearch");
        m_Mgr = mgr;
    }
    const engine::AssetPtr asset = m_Loader->LoadSync(name);
    if (!asset || asset->kind != engine::AssetKind::Text) return std::nullopt;
    if (!asset->text) return std::nullopt;
    // Copied before the release below, so the result does not depend on the asset staying loaded.
    std::string text = asset->text->text;
    // The text is copied into the tables: the loader keeps nothing it does not need.
    m_Loader->ReleaseRes(name);
    return text;
}

}  // namespace games::wordsearch
