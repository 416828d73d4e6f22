#pragma once
// A world for the colour-connect panel: the hub's page world with the shipped panel, cell and
// tile templates and string tables, the game registered, and level texts served from the shipped
// starter set or from texts a test gives. Pointer steps reach the board as the event system
// hands them over, at the screen points of cells.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/anim/anim_types.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_root.h"
#include "games/levels/colorconnect/color_connect_panel.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::colorconnect::test {

inline std::filesystem::path SourceBundle() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../../res/colorconnect";
}

// A 2 × 2 level of two pairs, each its column: A from (0, 0) up, B from (1, 1) down.
inline constexpr const char* kTinyLevel = R"({"rowcols": 2, "roboticConfigDatas": [
    {"Headx_Y": "0_0", "Tailx_Y": "1_0", "Pathx_Ys": ["0_0", "1_0"]},
    {"Headx_Y": "1_1", "Tailx_Y": "0_1", "Pathx_Ys": ["1_1", "0_1"]}]})";

class ColorConnectWorld : public hub_test::HubFixture {
protected:
    ColorConnectWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        UseTemplate("Resources/UI/ColorConnectPanel.tpl.json");
        // Outside the asset table the item templates load from the UI folder.
        for (const char* name : {ColorConnectPanel::kCellTemplate, ColorConnectPanel::kBgTemplate}) {
            const std::string file = std::string(name) + ".tpl.json";
            std::filesystem::copy_file(SourceBundle() / file, ui / file);
        }
        engine::RegisterAnimTypes();
        RegisterColorConnect();
        UseShippedTexts();
        ColorConnectPanel::UseLevelSource([this](std::string_view name) -> std::optional<std::string> {
            loaded.emplace_back(name);
            if (missing.count(std::string(name))) return std::nullopt;
            if (auto it = files.find(std::string(name)); it != files.end()) return it->second;
            const std::filesystem::path shipped = SourceBundle() / (std::string(name) + ".json");
            if (!std::filesystem::exists(shipped)) return std::nullopt;
            return hub_test::ReadText(shipped);
        });
    }
    ~ColorConnectWorld() override {
        ColorConnectPanel::UseLevelSource(nullptr);
    }

    // Opens the panel at `difficulty` (the list entry counts `levels` each) and waits for its
    // board to take input; null when it did not open.
    ColorConnectPanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy, int levels = 3) {
        panel = OpenAndShow<ColorConnectPanel>({std::any(hub_test::Entry(1, "ColorConnect", levels, levels, levels)),
                                                std::any(difficulty), std::any(hub::GameModel::None)});
        grid = panel ? panel->Grid.Get() : nullptr;
        if (grid) WaitGaming();
        return panel;
    }
    bool WaitGaming() {
        for (int i = 0; i < 180 && panel->gameState != hub::GameState::Gaming; ++i) m_Runtime.Step(1.0f / 60);
        return panel->gameState == hub::GameState::Gaming;
    }
    fw::UIMgr& Mgr() const { return *fw::UIMgr::S(); }
    engine::Vector2 Screen(CellPoint p) const {
        const engine::Camera* camera = Mgr().uiRoot() ? Mgr().uiRoot()->uiCamera() : nullptr;
        return engine::RectTransformUtility::WorldToScreenPoint(camera, grid->CellAt(p.x, p.y)->GetTransform().Position());
    }
    void Press(CellPoint p) {
        m_Event.position = Screen(p);
        grid->OnPointerDown(m_Event);
    }
    void DragTo(CellPoint p) {
        m_Event.position = Screen(p);
        grid->OnDrag(m_Event);
    }
    void Release() { grid->OnPointerUp(m_Event); }
    // A finger from the first cell through the others, then up.
    void Draw(const std::vector<CellPoint>& path) {
        Press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) DragTo(path[i]);
        Release();
    }
    // Every pair drawn along its solution.
    void Solve() {
        for (const RoboticFlowEdge& edge : std::vector<RoboticFlowEdge>(panel->edges)) Draw(edge.tipPath);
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

    std::map<std::string, std::string> files;  // level texts by name, over the shipped ones
    std::set<std::string> missing;              // level texts that cannot be loaded
    std::vector<std::string> loaded;
    ColorConnectPanel* panel = nullptr;
    ColorConnectGrid* grid = nullptr;
    engine::PointerEventData m_Event;
};

}  // namespace games::colorconnect::test
