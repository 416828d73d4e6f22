#pragma once
// A world for the four-in-a-row page: the hub's page world with the shipped page and disc
// templates, the game and the physics registered. Discs are dragged through the board's pointer
// handlers (or the event system) at the screen points of the drop points; the computer's draws
// are scripted. Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_root.h"
#include "games/board/fourinrow/game_4_in_row_panel.h"
#include "hub/info/game_info_panel.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::fourinrow::test {

inline std::filesystem::path SourceBundle() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../../res/fourinrow";
}

class FourInRowWorld : public hub_test::HubFixture {
protected:
    FourInRowWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::copy_file(hub_test::SourceUI() / "Game4InRowPanel.tpl.json", ui / "Game4InRowPanel.tpl.json");
        // Outside the asset table the disc's template loads from the UI folder.
        std::filesystem::copy_file(SourceBundle() / "InRowDot.tpl.json", ui / "InRowDot.tpl.json");
        RegisterFourInRow();
    }

    // Opens the page; the computer pauses 0.6 s and takes the first column of each of its lists.
    Game4InRowPanel* Open(hub::GameModel model, hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) {
        panel = OpenAndShow<Game4InRowPanel>({std::any(hub_test::Entry(19, "Game4InRow")), std::any(difficulty), std::any(model)});
        board = panel ? panel->GameBoard.Get() : nullptr;
        if (board) board->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::vector<float>(100, 0.0f), std::vector<int>(100, 0)));
        return panel;
    }
    Game4InRowPanel* Panel() { return Mgr().FindPanel<Game4InRowPanel>(); }

    // Frames until `done` (at most `limit` seconds of game time); false when it never held.
    bool StepUntil(const std::function<bool()>& done, float limit = 10) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) m_Runtime.Step(1.0f / 60);
        return done();
    }
    bool WaitTurn() { return StepUntil([this] { return board->MayAct(); }); }

    static engine::Vector2 Screen(engine::Vector3 world) {
        const fw::UIRoot* root = fw::UIMgr::S()->uiRoot();
        return engine::RectTransformUtility::WorldToScreenPoint(root ? root->uiCamera() : nullptr, world);
    }
    engine::PointerEventData At(engine::Vector3 world) const {
        engine::PointerEventData e;
        e.position = Screen(world);
        return e;
    }
    engine::PointerEventData AtColumn(int column) const { return At(board->TargetPosition(column)); }
    // A press over the middle column, a move to `column` and a release there.
    void Drag(int column) {
        engine::PointerEventData down = AtColumn(3), there = AtColumn(column);
        board->OnTouchDown(down);
        board->OnTouchMove(there);
        board->OnTouchUp(there);
    }
    // Drags into each column given as digits, waiting for the turn before each.
    void Play(std::string_view columns) {
        for (char c : columns) {
            ASSERT_TRUE(WaitTurn()) << "no turn for column " << c;
            Drag(c - '0');
        }
    }
    // The world centre of a hole of the board.
    engine::Vector3 Hole(int column, int row) const {
        const engine::SceneObject* hole = board->Owner().Find("Holes/H" + std::to_string(column) + "-" + std::to_string(row));
        return hole ? hole->GetTransform().Position() : engine::Vector3{};
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && (line.text.find("InRow") != std::string::npos || line.text.find("Exception") != std::string::npos))
                out.push_back(line.text);
        return out;
    }

    Game4InRowPanel* panel = nullptr;
    InRowBoard* board = nullptr;
};

}  // namespace games::fourinrow::test
