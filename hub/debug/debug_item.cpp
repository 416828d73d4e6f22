/*
 * Lets a debug row show and overwrite the saved level of a game at each of three difficulties.
 * InitGameConfig stores the game's configuration and fills the fields from the save data; Confirm
 * takes a field's text, parses it, clamps it to the game's level count and saves it. The
 * configuration must be set before Confirm runs, since it decides both the upper limit and which
 * game's save is written.
 */
#include "hub/debug/debug_item.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "hub/save_data.h"

namespace hub {

const engine::TypeInfo& DebugItem::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<DebugItem>("DebugItem", &engine::Behaviour::StaticType())
                                             .Field("title", &DebugItem::title)
                                             .Field("easyInput", &DebugItem::easyInput)
                                             .Field("mediumInput", &DebugItem::mediumInput)
                                             .Field("hardInput", &DebugItem::hardInput)
                                             .Field("easyOk", &DebugItem::easyOk)
                                             .Field("mediumOk", &DebugItem::mediumOk)
                                             .Field("hardOk", &DebugItem::hardOk);
    return info;
}

// Keep this list in step with the switches in GetLevel and SaveLevel: a game added only here would
// show level 1 and save nothing.
bool DebugItem::HasDebugLevels(GameType type) {
    return type == GameType::ColorConnect || type == GameType::TwoDots || type == GameType::WordSearch ||
           type == GameType::WaterSort;
}

// Accepts one whole int with optional surrounding blanks: " +7 " gives 7 and "-3" gives -3, while
// "12a", an empty text and a number too large for int give no value.
std::optional<int> DebugItem::ParseWholeNumber(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so the plus is removed by hand. The check
    // after it refuses "+-5", which would otherwise parse as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops quietly at the first character that does not fit, so the end position must be
    // compared too; the error code alone would let "12a" pass as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// With 50 levels, 73 becomes 50 and 0 becomes 1. A count below 1 is handled first because
// std::clamp is undefined when its lower bound exceeds the upper.
int DebugItem::ClampLevel(int number, int count) { return count < 1 ? 1 : std::clamp(number, 1, count); }

void DebugItem::Start() {
    if (engine::Button* b = easyOk.Get()) b->onClick.Add([this] { OnEasyClick(); });
    if (engine::Button* b = mediumOk.Get()) b->onClick.Add([this] { OnMediumClick(); });
    if (engine::Button* b = hardOk.Get()) b->onClick.Add([this] { OnHardClick(); });
}

void DebugItem::InitGameConfig(const GameConfig& config) {
    // Must come before InitLevels, which picks the game from the stored configuration.
    _config = config;
    if (fw::MyTMP* t = title.Get()) t->SetText(config.title);
    InitLevels();
}

void DebugItem::InitLevels() {
    for (const GameDifficulty d : {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard}) {
        if (engine::InputField* field = InputOf(d)) field->SetTextWithoutNotify(std::to_string(GetLevel(d)));
    }
}

void DebugItem::Confirm(GameDifficulty d) {
    engine::InputField* field = InputOf(d);
    if (!field) return;
    const std::optional<int> number = ParseWholeNumber(field->GetText());
    // Text that is not a number leaves both the field and the saved level unchanged.
    if (!number) return;
    const int level = ClampLevel(*number, CountOf(d));
    // The clamped number is written back so that the field shows what is saved, for example 30
    // after typing 45 with 30 levels.
    field->SetTextWithoutNotify(std::to_string(level));
    SaveLevel(d, level);
}

engine::InputField* DebugItem::InputOf(GameDifficulty d) const {
    switch (d) {
    case GameDifficulty::Easy: return easyInput.Get();
    case GameDifficulty::Medium: return mediumInput.Get();
    case GameDifficulty::Hard: return hardInput.Get();
    default: return nullptr;
    }
}

int DebugItem::CountOf(GameDifficulty d) const {
    switch (d) {
    case GameDifficulty::Easy: return _config.easy;
    case GameDifficulty::Medium: return _config.medium;
    case GameDifficulty::Hard: return _config.hard;
    default: return 0;
    }
}

int DebugItem::GetLevel(GameDifficulty d) const {
    switch (_config.GetGameType()) {
    case GameType::ColorConnect: return SaveData::GetColorConnectGameLevel(d);
    case GameType::TwoDots: return SaveData::GetTwoDotsGameLevel(d);
    case GameType::WordSearch: return SaveData::GetWordSearchGameLevel(d);
    case GameType::WaterSort: return SaveData::GetWaterSortGameLevel(d);
    default: return 1;
    }
}

void DebugItem::SaveLevel(GameDifficulty d, int level) const {
    switch (_config.GetGameType()) {
    case GameType::ColorConnect: SaveData::SaveColorConnectGameLevel(d, level); break;
    case GameType::TwoDots: SaveData::SaveTwoDotsGameLevel(d, level); break;
    case GameType::WordSearch: SaveData::SaveWordSearchGameLevel(d, level); break;
    case GameType::WaterSort: SaveData::SaveWaterSortGameLevel(d, level); break;
    default: break;
    }
}

}  // namespace hub
