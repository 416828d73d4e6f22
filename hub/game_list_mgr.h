#pragma once
// The game list: the configured entries ("Config/game_config", a JSON array of GameConfig) merged
// at every start with the player's stored list ("game_list", encrypted JSON), which keeps the
// player's order (for ranked players) and favourites. Main thread only.

#include <vector>

#include "hub/game_config.h"

namespace hub {

class GameListMgr {
public:
    GameListMgr() = delete;

    // The merge: stored entries the configuration no longer has are dropped; configured texts,
    // icons, colours and level counts reach the stored entries (which keep their id, type, rank
    // and favourite); new entries are appended; then the rank rule; the list is stored (not
    // flushed).
    static void InitGameList();
    // A new list of new entries in display order: favourites (latest first), then the others by
    // rank (ranked players) or by id. Empty when nothing usable is stored; stored text that is no
    // array of entries is logged and counts as nothing stored.
    static std::vector<GameConfig> GetGameList();
    // Mark or unmark the stored entry with config.id as a favourite; `config` itself is not
    // changed. An id the stored list does not hold stores nothing.
    static void AddCollect(const GameConfig& config);
    static void RemoveCollect(const GameConfig& config);

    // Favourites by collect_id descending, then the others by rank (when the rank flag is set) or
    // by id, ascending; equal keys keep their list order.
    static void SortGameList(std::vector<GameConfig>& list);
    // With the rank flag set: ranked entries keep their order by rank, each unranked entry (in list
    // order) goes in at a random index in [0, current length) of that sequence, and ranks become
    // 1, 2, 3 ... along it. The list's own order does not change. Nothing without the flag.
    static void UpdateUseRankParamsList(std::vector<GameConfig>& list);
    // The configured entries; empty (logged) when the asset is missing or broken.
    static std::vector<GameConfig> LoadConfiguredList();

private:
    static bool UseRank();
    static void Store(const std::vector<GameConfig>& list);
};

}  // namespace hub
