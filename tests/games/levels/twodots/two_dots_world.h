#pragma once
// A world for the two-dots panel: the hub's page world with the shipped panel, dot and line
// templates and string tables, the game registered, and level texts served from the shipped
// starter set or from texts a test gives. Pointer steps reach the grid at the screen points of
// grid-local points, as the event system hands them over.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/anim/anim_types.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/ui_root.h"
#include "games/levels/twodots/two_dots_panel.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::twodots::test {

inline std::filesystem::path SourceBundle() { return std::filesystem::path(__FILE__).parent_path() / "../../../../res/twodots"; }

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Two colours side by side, each joined by a straight line: 0 on top, 1 below.
inline constexpr const char* kTinyLevel = R"({"towDotNodeDatas": [
    {"colorId": 0, "pos": {"x": -200, "y": 200}}, {"colorId": 0, "pos": {"x": 200, "y": 200}},
    {"colorId": 1, "pos": {"x": -200, "y": -200}}, {"colorId": 1, "pos": {"x": 200, "y": -200}}],
  "towDotBoardData": {"boardPos": [{"x": -400, "y": -400}, {"x": 400, "y": -400}, {"x": 400, "y": 400}, {"x": -400, "y": 400}]}})";

// The first three Easy levels as the panel's tests know them (a square; the diagonal pair and
// the one round its end; three and three pairs), served over the generated ones the game ships.
inline std::map<std::string, std::string> HandMadeLevels() {
    return {{"Twodots_Easy_1", R"({"towDotNodeDatas": [{"colorId": 0, "pos": {"x": -250, "y": -250}}, {"colorId": 0, "pos": {"x": 250, "y": 250}}, {"colorId": 1, "pos": {"x": 250, "y": -250}}, {"colorId": 1, "pos": {"x": -250, "y": 250}}], "towDotBoardData": {"boardPos": [{"x": -420, "y": -420}, {"x": 420, "y": -420}, {"x": 420, "y": 420}, {"x": -420, "y": 420}]}})"},
            {"Twodots_Easy_2", R"({"towDotNodeDatas": [{"colorId": 0, "pos": {"x": -300, "y": 0}}, {"colorId": 0, "pos": {"x": 300, "y": 0}}, {"colorId": 1, "pos": {"x": 0, "y": 300}}, {"colorId": 1, "pos": {"x": 0, "y": -300}}, {"colorId": 2, "pos": {"x": 200, "y": 250}}, {"colorId": 2, "pos": {"x": 200, "y": -250}}], "towDotBoardData": {"boardPos": [{"x": -420, "y": -420}, {"x": 420, "y": -420}, {"x": 420, "y": 420}, {"x": -420, "y": 420}]}})"},
            {"Twodots_Easy_3", R"({"towDotNodeDatas": [{"colorId": 0, "pos": {"x": -300, "y": 300}}, {"colorId": 0, "pos": {"x": 300, "y": -300}}, {"colorId": 1, "pos": {"x": -300, "y": -300}}, {"colorId": 1, "pos": {"x": 300, "y": 300}}, {"colorId": 2, "pos": {"x": -100, "y": -250}}, {"colorId": 2, "pos": {"x": -250, "y": -100}}], "towDotBoardData": {"boardPos": [{"x": -420, "y": -420}, {"x": 420, "y": -420}, {"x": 420, "y": 420}, {"x": -420, "y": 420}]}})"}};
}

class TwoDotsWorld : public hub_test::HubFixture {
protected:
    TwoDotsWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::copy_file(hub_test::SourceUI() / "TwoDotsPanel.tpl.json", ui / "TwoDotsPanel.tpl.json");
        // Outside the asset table the item templates load from the UI folder.
        for (const char* name : {TwoDotsPanel::kNodeTemplate, TwoDotsPanel::kLineTemplate}) {
            const std::string file = std::string(name) + ".tpl.json";
            std::filesystem::copy_file(SourceBundle() / file, ui / file);
        }
        engine::RegisterAnimTypes();
        RegisterTwoDots();
        fw::I18NMgr::S().UseSources({.loadText = [](std::string_view path) -> std::optional<std::string> {
                                         const std::filesystem::path file = hub_test::SourceUI() / ".." / (std::string(path) + ".json");
                                         if (!std::filesystem::exists(file)) return std::nullopt;
                                         return ReadFile(file);
                                     },
                                     .prefs = &m_Store,
                                     .deviceLanguage = [] { return std::string("en"); }});
        TwoDotsPanel::UseLevelSource([this](std::string_view name) -> std::optional<std::string> {
            loaded.emplace_back(name);
            if (missing.count(std::string(name))) return std::nullopt;
            if (auto it = files.find(std::string(name)); it != files.end()) return it->second;
            const std::filesystem::path shipped = SourceBundle() / (std::string(name) + ".json");
            if (!std::filesystem::exists(shipped)) return std::nullopt;
            return ReadFile(shipped);
        });
    }
    ~TwoDotsWorld() override {
        TwoDotsPanel::UseLevelSource(nullptr);
        fw::I18NMgr::S().UseSources({});
    }

    // Opens the panel at `difficulty` (the list entry counts `levels` each) and waits for its
    // dots to take input; null when it did not open.
    TwoDotsPanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy, int levels = 3) {
        panel = OpenAndShow<TwoDotsPanel>({std::any(hub_test::Entry(2, "TwoDots", levels, levels, levels)), std::any(difficulty),
                                           std::any(hub::GameModel::None)});
        grid = panel ? panel->Grid_TwodotsGrid.Get() : nullptr;
        if (grid) WaitGaming();
        return panel;
    }
    bool WaitGaming() {
        for (int i = 0; i < 180 && panel->gameState != hub::GameState::Gaming; ++i) m_Runtime.Step(1.0f / 60);
        return panel->gameState == hub::GameState::Gaming;
    }
    fw::UIMgr& Mgr() const { return *fw::UIMgr::S(); }
    engine::Vector2 Screen(engine::Vector2 local) const {
        const engine::Camera* camera = Mgr().uiRoot() ? Mgr().uiRoot()->uiCamera() : nullptr;
        return engine::RectTransformUtility::WorldToScreenPoint(camera, grid->GetTransform().TransformPoint({local.x, local.y, 0}));
    }
    void Press(engine::Vector2 p) {
        m_Event.position = Screen(p);
        grid->OnPointerDown(m_Event);
    }
    void DragTo(engine::Vector2 p) {
        m_Event.position = Screen(p);
        grid->OnDrag(m_Event);
    }
    void Release() { grid->OnPointerUp(m_Event); }
    // A finger from the first point through the others, a move every 10 units, then up.
    void Draw(const std::vector<engine::Vector2>& path) {
        Press(path.front());
        for (std::size_t k = 1; k < path.size(); ++k) {
            const engine::Vector2 a = path[k - 1], b = path[k];
            const int steps = std::max(1, static_cast<int>(engine::Vector2::Distance(a, b) / 10));
            for (int i = 1; i <= steps; ++i) DragTo(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Release();
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }
    std::size_t ErrorsWith(const std::string& part) const {
        std::size_t n = 0;
        for (const std::string& e : Errors()) n += e.find(part) != std::string::npos;
        return n;
    }

    std::map<std::string, std::string> files = HandMadeLevels();  // level texts by name, over the shipped ones
    std::set<std::string> missing;              // level texts that cannot be loaded
    std::vector<std::string> loaded;
    TwoDotsPanel* panel = nullptr;
    TwodotsGrid* grid = nullptr;
    engine::PointerEventData m_Event;
};

}  // namespace games::twodots::test
