#pragma once
// A world for the hidden-ghosts panel: the hub's page world with the shipped panel and cell
// templates and string tables, and the game registered. Tests read where the round hid its ghosts
// from the board's round.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/anim_types.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_root.h"
#include "games/levels/hiddenghosts/hidden_ghosts_panel.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::hiddenghosts::test {

inline std::filesystem::path SourceBundle() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../../res/hiddenghosts";
}

class HiddenGhostsWorld : public hub_test::HubFixture {
protected:
    HiddenGhostsWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        UseTemplate("Resources/UI/HiddenGhostsPanel.tpl.json");
        // Outside the asset table the cell template loads from the UI folder.
        std::filesystem::copy_file(SourceBundle() / "HiddenghostsNode.tpl.json", ui / "HiddenghostsNode.tpl.json");
        engine::RegisterAnimTypes();
        RegisterHiddenGhosts();
        UseShippedTexts();
    }

    HiddenGhostsPanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) {
        panel = OpenAndShow<HiddenGhostsPanel>(
            {std::any(hub_test::Entry(15, "HiddenGhosts")), std::any(difficulty), std::any(hub::GameModel::None)});
        grid = panel ? panel->Grid.Get() : nullptr;
        return panel;
    }
    // Frames of 1/60 s until `done`, at most `seconds`; the seconds it took, or -1.
    float StepUntil(const std::function<bool()>& done, float seconds = 10) {
        const float start = engine::Time::TimeSinceStart();
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) m_Runtime.Step(1.0f / 60);
        return done() ? engine::Time::TimeSinceStart() - start : -1;
    }
    bool WaitGaming() { return StepUntil([this] { return panel->gameState == hub::GameState::Gaming; }) >= 0; }
    const HiddenGhostsConfig& Config() const { return grid->Round().Config(); }
    // The screen point of a cell's centre.
    engine::Vector2 Screen(int row, int col) const {
        const engine::Camera* camera = Mgr().uiRoot() ? Mgr().uiRoot()->uiCamera() : nullptr;
        return engine::RectTransformUtility::WorldToScreenPoint(camera, grid->NodeAt(row, col)->GetTransform().Position());
    }
    fw::UIMgr& Mgr() const { return *fw::UIMgr::S(); }
    void Tap(engine::Vector2 screen) {
        engine::PointerEventData event;
        event.position = screen;
        grid->OnPointerDown(event);
    }
    void Tap(int row, int col) { Tap(Screen(row, col)); }
    // Cells of the round, in row-major order: the ghosts or the empty ones.
    std::vector<std::pair<int, int>> Cells(bool ghosts) const {
        std::vector<std::pair<int, int>> out;
        const HiddenGhostsConfig& c = Config();
        for (int r = 0; r < c.row; ++r)
            for (int col = 0; col < c.col; ++col)
                if (grid->Round().Content(r, col).boolValue == ghosts) out.emplace_back(r, col);
        return out;
    }
    // Taps every ghost of the round.
    void HitAll() {
        for (const auto& [r, c] : Cells(true)) Tap(r, c);
    }
    std::vector<std::string> GameErrors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find("img_ghosts") == std::string::npos &&
                line.text.find("HiddenGhosts") != std::string::npos)
                out.push_back(line.text);
        return out;
    }

    HiddenGhostsPanel* panel = nullptr;
    HiddenghostsGrid* grid = nullptr;
};

}  // namespace games::hiddenghosts::test
