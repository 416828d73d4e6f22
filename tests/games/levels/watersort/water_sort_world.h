#pragma once
// A world for the water-sort panel: the hub's page world with the shipped panel template and
// string tables, the game registered, and the level table served from the shipped starter set
// or from a table a test gives. Taps reach the tubes as the board's own taps.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/tween/tweens.h"
#include "games/levels/watersort/water_sort_panel.h"
#include "tests/framework/audio/audio_world.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::watersort::test {

class WaterSortWorld : public hub_test::HubFixture {
protected:
    WaterSortWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        for (const char* name : {"WaterSortPanel", "HowToPlay_WaterSort"}) {
            std::filesystem::copy_file(hub_test::SourceUI() / (std::string(name) + ".tpl.json"), ui / (std::string(name) + ".tpl.json"));
        }
        RegisterWaterSort();
        tovex_test::TestClipRes::Register();
        tovex_test::TestClips::AddClip("pour_water", 0.26f);
        tovex_test::TestClips::AddClip("water_full", 0.23f);
        UseShippedTexts();
        UseTable(hub_test::ReadText(hub_test::SourceRes() / "watersort" / "water_sort_level_data.json"));
    }
    ~WaterSortWorld() override {
        WaterSortConfigs::S().UseTextSource({});
        WaterSortDataManager::Clear();
    }
    void UseTable(std::string text) {
        WaterSortConfigs::S().UseTextSource([text] { return std::optional<std::string>(text); });
    }
    // Levels 1 .. of Easy from tube texts.
    void UseLevels(const std::vector<std::string>& levels) {
        std::string table = "[";
        for (std::size_t i = 0; i < levels.size(); ++i) {
            table += (i ? "," : "") + std::string("{\"l\": ") + std::to_string(i + 1) + ", \"d\": \"" + levels[i] + "\"}";
        }
        UseTable(table + "]");
    }
    WaterSortPanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy, int levels = 3) {
        panel = OpenAndShow<WaterSortPanel>({std::any(hub_test::Entry(1, "WaterSort", levels, levels, levels)), std::any(difficulty),
                                             std::any(hub::GameModel::None)});
        board = panel ? panel->BottleBoard_BottleBoard.Get() : nullptr;
        return panel;
    }
    BottleHandle& Tube(int i) { return *board->Handle(i); }
    void Tap(int i) { board->OnBottleClick(i); }
    // A pour by two taps, the lift given time to end, then the pour played out.
    void Pour(int from, int to) {
        Tap(from);
        Advance(0.2f);
        Tap(to);
        Advance(1.6f);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

    WaterSortPanel* panel = nullptr;
    BottleBoard* board = nullptr;
};

// Colour ids of a tube's slots, top first (0 for an empty slot or an unknown colour).
inline std::vector<int> Ids(const Tube& t) {
    std::vector<int> out;
    for (int s = 0; s < kSlots; ++s) {
        int id = 0;
        for (int c = 1; c <= kMaxColorId; ++c) {
            if (SameColor(t.Color(s), GetWaterColorWithId(c))) id = c;
        }
        out.push_back(id);
    }
    return out;
}

}  // namespace games::watersort::test
