/*
 * Turns the level table's text into boards and keeps the undo history. The table is loaded on
 * first use, parsed into a map by level id, and a found entry passes through LevelsItem, where
 * slots are decimal texts, to the Bottle records with colours and hidden slots. A failed load
 * leaves the table unloaded, so the next query tries again. The undo records are a separate
 * last-in, first-out list that does not depend on the table.
 */
#include "games/levels/watersort/water_sort_levels.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/resources/asset.h"
#include "framework/resources/res_loader.h"
#include "framework/resources/res_mgr.h"
#include "framework/runtime/json_value.h"

namespace games::watersort {
namespace {

// The colour id of a level character, or -1.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'c') return c - 'a' + 10;
    // The letters end at 12, the same as kMaxColorId; a further colour needs both extended.
    if (c >= 'A' && c <= 'C') return c - 'A' + 10;
    return -1;
}

std::vector<OperationEvent>& Records() {
    // One list for the whole process: every caller that records a pour shares this history until
    // Clear.
    static std::vector<OperationEvent> records;
    return records;
}

}  // namespace

// The difficulties occupy consecutive id ranges, so Hard level 5 has the id 2 *
// kLevelsPerDifficulty + 5. A level above kLevelsPerDifficulty would land in the next range.
int LevelId(hub::GameDifficulty difficulty, int level) {
    switch (difficulty) {
    case hub::GameDifficulty::Medium: return level + kLevelsPerDifficulty;
    case hub::GameDifficulty::Hard: return level + 2 * kLevelsPerDifficulty;
    default: return level;
    }
}

// Returns an empty text for valid tubes, otherwise the reason for the first problem found. Slots
// are written from the top down, so zeros may only lead: "0522" is one empty slot above three
// units, while "5022" is rejected at its second character. A whole empty tube, "0000", is valid.
std::string TubesError(std::string_view d) {
    if (d.empty() || d.size() % kSlots != 0) return "its tubes \"" + std::string(d) + "\" are not four slots each";
    for (std::size_t t = 0; t < d.size(); t += kSlots) {
        bool filled = false;
        for (std::size_t s = t; s < t + kSlots; ++s) {
            const int v = DigitValue(d[s]);
            if (v < 0) return "slot " + std::to_string(s) + " holds \"" + std::string(1, d[s]) + "\", no colour of 0-9 or a-c";
            if (v == 0 && filled) return "tube " + std::to_string(t / kSlots) + " has an empty slot below water";
            filled = filled || v != 0;
        }
    }
    return {};
}

// Fails as a whole only when the text is no JSON or no array. A bad entry is logged and left out,
// so a successful result can hold fewer levels than the text, or none.
engine::Result<fw::InsertionOrderedMap<int, WaterSortLevelInfo>> ParseLevelTable(std::string_view text) {
    fw::JsonValue json;
    try {
        json = fw::JsonValue::parse(text);
    } catch (const std::exception& e) {
        return engine::Fail(std::string("the table is no JSON: ") + e.what());
    }
    if (!json.is_array()) return engine::Fail("the table is no JSON array");
    fw::InsertionOrderedMap<int, WaterSortLevelInfo> table;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const fw::JsonValue& entry = json[i];
        auto skip = [&](const std::string& why) { engine::log::Error("WaterSortConfigs: entry {} skipped: {}", i, why); };
        if (!entry.is_object() || entry.size() != 2 || !entry.contains("l") || !entry.contains("d")) {
            skip("it is no object of exactly \"l\" and \"d\"");
            continue;
        }
        const fw::JsonValue& l = entry["l"];
        const fw::JsonValue& d = entry["d"];
        if (!l.is_number_integer() || !d.is_string()) {
            skip("\"l\" is no integer or \"d\" no text");
            continue;
        }
        WaterSortLevelInfo info;
        try {
            info.l = l.get<int>();
        } catch (const std::exception&) {
            skip("\"l\" is out of range");
            continue;
        }
        info.d = d.get<std::string>();
        if (std::string why = TubesError(info.d); !why.empty()) {
            skip("level " + std::to_string(info.l) + ": " + why);
            continue;
        }
        // Copied first, because info is moved into the table while the id is still needed as key
        // and for the message. On a repeated id the earlier entry stays.
        const int id = info.l;
        if (!table.TryAdd(id, std::move(info))) skip("level " + std::to_string(id) + " repeats an earlier entry");
    }
    return table;
}

LevelsItem LevelInfoToLevelsItem(const WaterSortLevelInfo& info) {
    LevelsItem item;
    item.puzzle_id = info.l;
    for (std::size_t i = 0; i + kSlots <= info.d.size(); i += kSlots) {
        std::vector<std::string>& tube = item.tubes.emplace_back();
        // Characters become decimal texts, "a" turning into "10", which ColorIdOf reads back; a
        // character without a colour becomes "0".
        for (std::size_t s = i; s < i + kSlots; ++s) tube.push_back(std::to_string(std::max(0, DigitValue(info.d[s]))));
    }
    return item;
}

// Kept in code, so the help page needs no level table. It holds tubes 0522, 0525 and an empty one,
// three units each of colours 2 and 5; the touches scripted in WaterSortHowToPlay fit only this
// layout.
const WaterSortLevelInfo& GuideLevelInfo() {
    static const WaterSortLevelInfo guide{0, "052205250000"};
    return guide;
}

namespace {

// Text without a leading number, or with one too large for int, counts as id 0, the empty colour.
int ColorIdOf(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// Goes through BottlesOf with both modes off, so plain tubes and board records read the slots in
// the same way.
std::vector<Tube> TubesOf(const LevelsItem& item) {
    std::vector<Tube> tubes;
    for (const Bottle& b : BottlesOf(item, false, false)) tubes.emplace_back(b.bottleColors, b.numberOfColorsInBottle);
    return tubes;
}

std::vector<Bottle> BottlesOf(const LevelsItem& item, bool question, bool daily) {
    std::vector<Bottle> bottles;
    for (const std::vector<std::string>& texts : item.tubes) {
        Bottle b;
        int units = 0;
        for (int s = 0; s < kSlots; ++s) {
            const std::string text = s < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(s)] : "0";
            // Units are counted by text, not by colour, so an empty slot must be written exactly
            // as "0", as LevelInfoToLevelsItem does.
            if (text != "0") ++units;
            b.bottleColors[static_cast<std::size_t>(s)] = GetWaterColorWithId(ColorIdOf(text));
        }
        const bool empty = units == 0;
        b.IsQuestionWater = InitialHidden(empty, question, daily);
        b.numberOfColorsInBottle = units;
        // Daily wins over Question and also covers empty tubes; in Question mode an empty tube
        // stays Normal.
        b.levelState = daily                ? WaterSortLevelState::Daily
                       : question && !empty ? WaterSortLevelState::Question
                                            : WaterSortLevelState::Normal;
        bottles.push_back(std::move(b));
    }
    return bottles;
}

Bottle EmptyBottle(bool daily) {
    Bottle b;
    b.numberOfColorsInBottle = 0;
    b.IsQuestionWater.assign(kSlots, false);
    b.levelState = daily ? WaterSortLevelState::Daily : WaterSortLevelState::Normal;
    return b;
}

// ---- The table ----

WaterSortConfigs::WaterSortConfigs() = default;
WaterSortConfigs::~WaterSortConfigs() = default;

// Drops the loaded table, so the next query reads from the new source; the map behind an earlier
// Configs() reference is emptied. An empty function switches back to the resource manager.
void WaterSortConfigs::UseTextSource(TextSource source) {
    m_Source = std::move(source);
    m_Loaded = false;
    _configs.Clear();
}

// After a failed load this is an empty map, not an error.
const fw::InsertionOrderedMap<int, WaterSortLevelInfo>& WaterSortConfigs::Configs() {
    if (!m_Loaded) Load();
    return _configs;
}

std::optional<LevelsItem> WaterSortConfigs::GetLevelItem(hub::GameDifficulty difficulty, int level) {
    if (!m_Loaded && !Load()) return std::nullopt;
    const int id = LevelId(difficulty, level);
    const WaterSortLevelInfo* info = _configs.Find(id);
    if (!info) {
        engine::log::Error("WaterSortConfigs: the level table has no level {} (id {})", level, id);
        return std::nullopt;
    }
    return LevelInfoToLevelsItem(*info);
}

bool WaterSortConfigs::Load() {
    const std::optional<std::string> text = LoadText();
    if (!text) {
        engine::log::Error("WaterSortConfigs: the level table \"{}\" is missing", kTableName);
        return false;
    }
    auto table = ParseLevelTable(*text);
    if (!table) {
        engine::log::Error("WaterSortConfigs: the level table \"{}\" is unreadable: {}", kTableName, table.Error());
        return false;
    }
    // Reached only after a full parse, so a failure above never leaves a half-filled table marked
    // as loaded.
    _configs = std::move(table).Value();
    m_Loaded = true;
    return true;
}

std::optional<std::string> WaterSortConfigs::LoadText() {
    if (m_Source) return m_Source();
    fw::ResMgr* mgr = fw::ResMgr::S();
    // The loader is kept together with the manager it was allocated under; when the current
    // manager is another one, the old loader is recycled and a new one taken.
    if (!m_Loader || m_Mgr.Get() != mgr) {
        if (m_Loader) m_Loader->Recycle2Cache();
        m_Loader = fw::ResLoader::Allocate("WaterSort");
        m_Mgr = mgr;
    }
    const engine::AssetPtr asset = m_Loader->LoadSync(kTableName);
    if (!asset || asset->kind != engine::AssetKind::Text || !asset->text) return std::nullopt;
    // The text is copied out before the release, so the result does not depend on the asset
    // staying loaded.
    std::string text = asset->text->text;
    m_Loader->ReleaseRes(kTableName);
    return text;
}

// ---- Undo records ----

void WaterSortDataManager::UserOperation(int bottleId, int targetId, int number, const engine::Color& color) {
    Records().push_back({bottleId, targetId, number, color});
}

// Hands out the latest pour and removes it, so repeated calls walk back through the game; with no
// record left the result is empty.
std::optional<OperationEvent> WaterSortDataManager::UserRetreat() {
    if (Records().empty()) return std::nullopt;
    OperationEvent last = Records().back();
    Records().pop_back();
    return last;
}

// True when nothing is left to undo, not when an undo is possible.
bool WaterSortDataManager::GetRetreat() { return Records().empty(); }
void WaterSortDataManager::Clear() { Records().clear(); }
std::size_t WaterSortDataManager::Count() { return Records().size(); }

}  // namespace games::watersort
