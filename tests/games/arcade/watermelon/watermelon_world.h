#pragma once
// A world for the fruit-merging page: the hub's page world with the shipped page and the thirteen
// fruit templates, the string tables, and the game registered. Frames are 1/60 s; physics steps
// every 0.02 s. Draws come from a FruitDraw: scripted levels first (through Range), then level 1,
// and 0 for every Value().

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_camera_locator.h"
#include "framework/runtime/i18n_mgr.h"
#include "games/arcade/watermelon/watermelon_game_mgr.h"
#include "games/arcade/watermelon/watermelon_panel.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::watermelon::test {

class FruitDraw final : public RandomDraw {
public:
    float Value() override { return 0; }
    using RandomDraw::Range;
    int Range(int min, int max) override {
        if (indices.empty()) return min;
        const int i = indices.front();
        indices.pop_front();
        return std::clamp(i, min, max - 1);
    }
    std::deque<int> indices;
};

inline std::filesystem::path SourceBundle() { return std::filesystem::path(__FILE__).parent_path() / "../../../../res/watermelon"; }

class WatermelonWorld : public hub_test::HubFixture {
protected:
    WatermelonWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::copy_file(hub_test::SourceUI() / "WatermelonPanel.tpl.json", ui / "WatermelonPanel.tpl.json");
        // Outside the asset table the fruit templates load from the UI folder.
        for (int level = 1; level <= kMaxFruitLevel; ++level) {
            const std::string file = "Fruit" + std::to_string(level) + ".tpl.json";
            std::filesystem::copy_file(SourceBundle() / file, ui / file);
        }
        RegisterWatermelon();
        fw::I18NMgr::S().UseSources({.loadText = [](std::string_view path) -> std::optional<std::string> {
                                         const std::filesystem::path file = hub_test::SourceUI() / ".." / (std::string(path) + ".json");
                                         if (!std::filesystem::exists(file)) return std::nullopt;
                                         std::ifstream in(file, std::ios::binary);
                                         std::stringstream s;
                                         s << in.rdbuf();
                                         return s.str();
                                     },
                                     .prefs = &m_Store,
                                     .deviceLanguage = [] { return std::string("en"); }});
    }
    ~WatermelonWorld() override {
        for (const auto& line : m_Capture.Lines()) {
            if (line.level < engine::LogLevel::Warning || line.text.find("No sprite named") != std::string::npos ||
                line.text.find("Not Find ResCreate") != std::string::npos) {
                continue;
            }
            const bool expected = std::any_of(allowed.begin(), allowed.end(),
                                              [&](const std::string& a) { return line.text.find(a) != std::string::npos; });
            if (!expected) ADD_FAILURE() << "logged: " << line.text;
        }
        fw::I18NMgr::S().UseSources({});
    }

    // Opens the page and starts a new game with the scripted draws (its first held fruit made).
    WatermelonPanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) {
        panel = OpenAndShow<WatermelonPanel>({std::any(hub_test::Entry(6, "Watermelon")), std::any(difficulty), std::any(hub::GameModel::None)});
        board = panel ? panel->Board.Get() : nullptr;
        if (!board) return nullptr;
        auto d = std::make_unique<FruitDraw>();
        draw = d.get();
        board->SetRandomDraw(std::move(d));
        return panel;
    }
    void NewGame() {
        panel->RestartGame();
        Advance(0.1f);
    }
    // A released fruit placed in the box (box units).
    Fruit* Place(int level, float x, float y) {
        Fruit* f = board->MakeFruit(level, {x, y});
        if (!f) return nullptr;
        f->InitFruitStatus(true);
        WatermelonGameMgr::S().AddFruit(*f);
        return f;
    }
    std::vector<Fruit*> Fruits() {
        std::vector<Fruit*> out;
        for (const auto& f : WatermelonGameMgr::S().GetFruits()) out.push_back(f.Get());
        return out;
    }
    std::vector<int> ReleasedLevels() {
        std::vector<int> out;
        for (Fruit* f : Fruits()) {
            if (f->IsDrop()) out.push_back(f->level);
        }
        return out;
    }
    // The screen point of a box point.
    engine::Vector2 ScreenOf(engine::Vector2 box) const {
        const engine::Vector3 world = board->fruit->TransformPoint({box.x, box.y, 0});
        return engine::RectTransformUtility::WorldToScreenPoint(fw::UICameraLocator::UICamera(), world);
    }
    // Errors logged so far.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines()) {
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        }
        return out;
    }
    // The floor's height in box units (the ground collider's top).
    static constexpr float kFloor = -1210;

    WatermelonPanel* panel = nullptr;
    WatermelonBoard* board = nullptr;
    FruitDraw* draw = nullptr;
    std::vector<std::string> allowed;  // parts of warnings and errors a test expects
};

}  // namespace games::watermelon::test
