#pragma once
// Water-sort levels as the level table holds them, and the undo records of the running level.
//
// The table "water_sort_level_data" is a JSON array of {"l": id, "d": tubes}. Level n of Easy has
// id n, of Medium n + 300, of Hard n + 600 (any other difficulty n); id 0 is the built-in guide
// level. "d" holds four characters per tube, top slot first, each a colour id 0 to 12 written as
// one hexadecimal digit ("0" empty, "a" to "c" in either case for 10 to 12), empty slots above the
// filled ones: "00520025" is two tubes. Plain data free of the engine's scene: the game, tests and
// the level tools share it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "framework/runtime/singleton.h"
#include "framework/util/insertion_ordered_map.h"
#include "games/levels/watersort/water_sort_tube.h"
#include "hub/game_difficulty.h"

namespace fw {
class ResLoader;
class ResMgr;
}  // namespace fw

namespace games::watersort {

inline constexpr int kLevelsPerDifficulty = 300;

struct WaterSortLevelInfo {
    int l = 0;
    std::string d;
};

// A level as the board builds it: per tube, per slot (top first), the colour id in decimal.
struct LevelsItem {
    int puzzle_id = 0;
    std::vector<std::vector<std::string>> tubes;
};

// One tube of a level being played, as the board creates it and its bottle shares it.
struct Bottle {
    WaterSortLevelState levelState = WaterSortLevelState::Normal;
    Tube::Slots bottleColors{kEmptyColor, kEmptyColor, kEmptyColor, kEmptyColor};
    int numberOfColorsInBottle = 4;
    std::vector<bool> IsQuestionWater;  // per slot: the colour is hidden; empty until the board fills it
};

// The id of a difficulty's level.
int LevelId(hub::GameDifficulty difficulty, int level);

// Why a tube text is no level's, or empty when it is one: a length that is not a positive multiple
// of 4, a character other than 0-9 and a-c (either case), an empty slot below a filled one.
std::string TubesError(std::string_view d);

// The entries of a level table text in file order. Entries that are malformed, fail TubesError or
// repeat an id are skipped with one logged error each (the first of an id wins); a text that is
// no JSON array fails.
engine::Result<fw::InsertionOrderedMap<int, WaterSortLevelInfo>> ParseLevelTable(std::string_view text);

// An entry as the board builds it ("a" becomes "10").
LevelsItem LevelInfoToLevelsItem(const WaterSortLevelInfo& info);
// The built-in guide level: (empty, 5, 2, 2), (empty, 5, 2, 5) and an empty tube.
const WaterSortLevelInfo& GuideLevelInfo();

// The tubes of a level for the rules (colours and units; every character other than "0" counts
// as a unit, as on the board).
std::vector<Tube> TubesOf(const LevelsItem& item);
// The tube records of a level start in the given mode (the board's step before it builds tubes).
std::vector<Bottle> BottlesOf(const LevelsItem& item, bool question, bool daily);
// An extra empty tube's record.
Bottle EmptyBottle(bool daily);

// The level table of the process, the text asset "water_sort_level_data" read on first use
// through the resource loader "WaterSort" (kept for the process). A table that cannot be read
// logs one error at each lookup and is tried again at the next. Main thread only.
class WaterSortConfigs : public fw::TSingleton<WaterSortConfigs> {
public:
    static constexpr const char* kTableName = "water_sort_level_data";
    // The text of the table, or none when it cannot be loaded.
    using TextSource = std::function<std::optional<std::string>()>;

    WaterSortConfigs();
    ~WaterSortConfigs() override;

    // The level, or nothing (one logged error naming it) when the table or the level is missing.
    std::optional<LevelsItem> GetLevelItem(hub::GameDifficulty difficulty, int level);
    static LevelsItem GetGuideLevelItem() { return LevelInfoToLevelsItem(GuideLevelInfo()); }
    // The table (read now if it was not); empty when it cannot be read.
    const fw::InsertionOrderedMap<int, WaterSortLevelInfo>& Configs();

    // Where the table comes from (tests); an empty source restores the loader. Forgets the table.
    void UseTextSource(TextSource source);

private:
    bool Load();
    std::optional<std::string> LoadText();

    bool m_Loaded = false;
    fw::InsertionOrderedMap<int, WaterSortLevelInfo> _configs;
    TextSource m_Source;
    std::shared_ptr<fw::ResLoader> m_Loader;
    engine::Ref<fw::ResMgr> m_Mgr;  // the manager m_Loader's resources are registered with
};

// A pour, as undo reverses it.
struct OperationEvent {
    int BottleID = 0;
    int TargetBottleID = 0;
    int WaterNumber = 0;
    engine::Color WaterColor = kEmptyColor;
};

// The undo records of the running level, one list for the process; the board empties it at every
// level start. Main thread only.
class WaterSortDataManager {
public:
    WaterSortDataManager() = delete;
    static void UserOperation(int bottleId, int targetId, int number, const engine::Color& color);
    // The last record, removed; nothing when the list is empty.
    static std::optional<OperationEvent> UserRetreat();
    // True when there is nothing to undo.
    static bool GetRetreat();
    static void Clear();
    static std::size_t Count();
};

}  // namespace games::watersort
