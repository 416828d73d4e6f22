#pragma once
// A world for the draw-in-one-line panel: the hub's page world with the shipped panel template
// and string tables and the game registered. Pointer steps reach the board as the event system
// hands them over, at the screen points of points in the figure's space (y up).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/anim_types.h"
#include "framework/runtime/i18n_mgr.h"
#include "games/levels/drawoneline/draw_one_line_panel.h"
#include "tests/games/levels/drawoneline/figure_helpers.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::drawoneline::test {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DrawOneLineWorld : public hub_test::HubFixture {
protected:
    DrawOneLineWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::copy_file(hub_test::SourceUI() / "DrawOneLinePanel.tpl.json", ui / "DrawOneLinePanel.tpl.json");
        engine::RegisterAnimTypes();
        RegisterDrawOneLine();
        fw::I18NMgr::S().UseSources({.loadText = [](std::string_view path) -> std::optional<std::string> {
                                         const std::filesystem::path file = hub_test::SourceUI() / ".." / (std::string(path) + ".json");
                                         if (!std::filesystem::exists(file)) return std::nullopt;
                                         return ReadFile(file);
                                     },
                                     .prefs = &m_Store,
                                     .deviceLanguage = [] { return std::string("en"); }});
    }
    ~DrawOneLineWorld() override { fw::I18NMgr::S().UseSources({}); }

    // Opens the panel at `difficulty` (the list entry counts `levels` each); null when it did not.
    DrawOneLinePanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy, int levels = 10) {
        panel = OpenAndShow<DrawOneLinePanel>({std::any(hub_test::Entry(22, "DrawOneLine", levels, levels, levels)),
                                               std::any(difficulty), std::any(hub::GameModel::None)});
        board = panel ? panel->Content_DrawOneLineBoard.Get() : nullptr;
        return board ? panel : nullptr;
    }

    // A point of the figure's space on the screen.
    engine::Vector2 Screen(engine::Vector2 figurePoint) const { return board->GetScreenPosOfLocal(figurePoint); }
    void Press(engine::Vector2 p) {
        m_Event.position = Screen(p);
        board->OnPointerDown(m_Event);
    }
    void MoveTo(engine::Vector2 p) {
        m_Event.position = Screen(p);
        board->OnPointerMove(m_Event);
    }
    void Release() { board->OnPointerUp(m_Event); }
    void Leave() { board->OnPointerExit(m_Event); }
    // The finger along the points (figure space) in steps of at most 2 units, without lifting it.
    void Trace(const std::vector<engine::Vector2>& path) {
        Press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            const engine::Vector2 a = path[i - 1], b = path[i];
            const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 2.0f)));
            for (int s = 1; s <= steps; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(steps);
                MoveTo({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
        }
    }
    // The current level's one-stroke path.
    std::vector<engine::Vector2> WinningPath() const { return testing::EulerFingerPath(board->Tracker().figure()); }
    void Win() {
        Trace(WinningPath());
        Release();
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }
    std::size_t LogLinesWith(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& line : m_Capture.Lines()) n += line.text.find(part) != std::string::npos;
        return n;
    }

    DrawOneLinePanel* panel = nullptr;
    DrawOneLineBoard* board = nullptr;
    engine::PointerEventData m_Event;
};

}  // namespace games::drawoneline::test
