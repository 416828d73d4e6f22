/*
 * Keeps the game list as one JSON text in the preferences, with no copy in memory. Each change
 * reads the whole list, edits an entry and writes everything back, so entries a caller already
 * holds go stale. InitGameList has to run first on a fresh install, because favourites can be set
 * only on entries that are already stored.
 */
#include "hub/game_list_mgr.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/platform_random.h"
#include "engine/resources/resources.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/json_helper.h"
#include "hub/constants.h"

namespace hub {
namespace {

constexpr bool kCrypto = Constants::EncryptionPrefs;

std::vector<GameConfig> ParseList(std::string_view text, std::string_view what) {
    auto list = fw::JsonHelper::ToObject<std::vector<GameConfig>>(text);
    if (!list) {
        engine::log::Error("{} is no list of games; it is ignored", what);
        return {};
    }
    return std::move(*list);
}

GameConfig* FindById(std::vector<GameConfig>& list, int id) {
    const auto found = std::find_if(list.begin(), list.end(), [id](const GameConfig& c) { return c.id == id; });
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

bool GameListMgr::UseRank() {
    return fw::CSecurePrefs::GetBool(Constants::KEY_GAME_USER_GAME_LIST_USE_RANK_PARAM, false, kCrypto);
}

void GameListMgr::Store(const std::vector<GameConfig>& list) {
    const std::string text = fw::JsonHelper::ToJson(list);
    // An empty text is not written, so the previously stored list stays in place.
    if (!text.empty()) fw::CSecurePrefs::SetString(Constants::KEY_GAME_GAME_LIST, text, kCrypto);
}

std::vector<GameConfig> GameListMgr::LoadConfiguredList() {
    const auto asset = engine::Resources().LoadText("Config/game_config");
    if (!asset) return {};
    return ParseList(asset->text, "Config/game_config");
}

std::vector<GameConfig> GameListMgr::GetGameList() {
    const auto text = fw::CSecurePrefs::GetString(Constants::KEY_GAME_GAME_LIST, "", kCrypto);
    if (!text || text->empty()) return {};
    std::vector<GameConfig> list = ParseList(*text, "the stored game list");
    SortGameList(list);
    return list;
}

void GameListMgr::InitGameList() {
    std::vector<GameConfig> stored = GetGameList();
    const std::vector<GameConfig> configured = LoadConfiguredList();
    if (stored.empty()) {
        stored = configured;
    } else {
        std::erase_if(stored, [&](const GameConfig& entry) {
            return std::none_of(configured.begin(), configured.end(), [&](const GameConfig& c) { return c.id == entry.id; });
        });
        for (const GameConfig& entry : configured) {
            // Looked up anew for each configured entry, since push_back may move the elements and
            // leave earlier pointers dangling.
            GameConfig* existing = FindById(stored, entry.id);
            if (!existing) {
                stored.push_back(entry);
                continue;
            }
            existing->title = entry.title;
            existing->title_key = entry.title_key;
            existing->description = entry.description;
            existing->description_key = entry.description_key;
            existing->icon = entry.icon;
            existing->background = entry.background;
            existing->gameBackground = entry.gameBackground;
            existing->easy = entry.easy;
            existing->medium = entry.medium;
            existing->hard = entry.hard;
        }
    }
    // Ranks are given before storing, so a random place is drawn once: at the next start the entry
    // has a rank other than 0 and keeps its place.
    UpdateUseRankParamsList(stored);
    Store(stored);
}

void GameListMgr::SortGameList(std::vector<GameConfig>& list) {
    const bool byRank = UseRank();
    std::stable_sort(list.begin(), list.end(), [byRank](const GameConfig& a, const GameConfig& b) {
        if (a.collect != b.collect) return a.collect;
        // Here both are favourites, as the line above settled mixed pairs. Stamps 2 and 5 put 5
        // first, whatever the ranks or ids.
        if (a.collect) return a.collect_id > b.collect_id;
        return byRank ? a.rank < b.rank : a.id < b.id;
    });
}

void GameListMgr::UpdateUseRankParamsList(std::vector<GameConfig>& list) {
    if (!UseRank()) return;
    std::vector<GameConfig*> ranked;
    std::vector<GameConfig*> unranked;
    // The pointers lead into the caller's list, so the ranks written below land there; the list
    // must not grow or shrink meanwhile.
    for (GameConfig& entry : list) (entry.rank != 0 ? ranked : unranked).push_back(&entry);
    std::stable_sort(ranked.begin(), ranked.end(), [](const GameConfig* a, const GameConfig* b) { return a->rank < b->rank; });
    for (GameConfig* entry : unranked) {
        // The upper bound is exclusive, so a new entry never goes last once the sequence has one.
        // With three ranked entries the index is 0, 1 or 2. With none, A goes in first and B then
        // draws from [0, 1), giving B, A.
        const int at = ranked.empty() ? 0 : engine::random::Range(0, static_cast<int>(ranked.size()));
        ranked.insert(ranked.begin() + at, entry);
    }
    int rank = 1;
    // Renumbering closes gaps: ranks 2, 5 and 9 with a new entry at index 1 become 1, 3 and 4, and
    // the new one gets 2.
    for (GameConfig* entry : ranked) entry->rank = rank++;
}

void GameListMgr::AddCollect(const GameConfig& config) {
    const int stamp = fw::CSecurePrefs::GetInt(Constants::KEY_GAME_COLLECT_ID, 0, kCrypto);
    std::vector<GameConfig> list = GetGameList();
    GameConfig* entry = FindById(list, config.id);
    if (!entry) {
        engine::log::Warning("AddCollect: no game {} in the list", config.id);
        return;
    }
    entry->collect = true;
    entry->collect_id = stamp;
    // The counter moves on only when an entry was found. Adding a current favourite again gives it
    // a newer stamp and moves it to the front.
    fw::CSecurePrefs::SetInt(Constants::KEY_GAME_COLLECT_ID, stamp + 1, kCrypto);
    Store(list);
}

void GameListMgr::RemoveCollect(const GameConfig& config) {
    std::vector<GameConfig> list = GetGameList();
    GameConfig* entry = FindById(list, config.id);
    if (!entry) {
        engine::log::Warning("RemoveCollect: no game {} in the list", config.id);
        return;
    }
    // The old collect_id may stay: sorting ignores it while collect is false, and AddCollect
    // overwrites it.
    entry->collect = false;
    Store(list);
}

}  // namespace hub
