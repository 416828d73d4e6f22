#pragma once
// A world for the sea battle panel: the hub's page world with the shipped panel and cell
// templates and the game registered; pointer gestures on ships and cells made from their world
// positions, and the clock stepped in frames of 1/60 s.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_root.h"
#include "games/versus/seabattle/sea_battle_panel.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::seabattle::test {

inline std::filesystem::path SourceBundle() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../../res/seabattle";
}

class SeaBattleWorld : public hub_test::HubFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    SeaBattleWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::copy_file(hub_test::SourceUI() / "SeaBattlePanel.tpl.json", ui / "SeaBattlePanel.tpl.json");
        // Outside the asset table the cell template loads from the UI folder.
        std::filesystem::copy_file(SourceBundle() / "SeaBattleItem.tpl.json", ui / "SeaBattleItem.tpl.json");
        RegisterSeaBattle();
    }

    SeaBattlePanel* Open(hub::GameDifficulty difficulty, hub::GameModel mode) {
        panel = OpenAndShow<SeaBattlePanel>({std::any(hub_test::Entry(25, "SeaBattle")), std::any(difficulty), std::any(mode)});
        mgr = panel ? panel->Content.Get() : nullptr;
        return panel;
    }
    void Close() {
        panel->CloseSelfPanel();
        PumpUntil([this] { return Mgr().FindPanel<SeaBattlePanel>() == nullptr; });
        panel = nullptr;
        mgr = nullptr;
    }

    static float Now() { return engine::Time::TimeSinceStart(); }
    void Step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) m_Runtime.Step(kFrame);
    }
    // Frames until `done` holds (at most `limit` seconds); the seconds that took, or -1.
    float StepUntil(const std::function<bool()>& done, float limit = 30) {
        const float start = Now();
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return Now() - start;
            m_Runtime.Step(kFrame);
        }
        return done() ? Now() - start : -1;
    }

    SeaBattleBoard& Red() { return *mgr->RedSide(); }
    SeaBattleBoard& Blue() { return *mgr->BlueSide(); }
    // Red's placement open for input (the first game's second and its entry).
    bool WaitPlacing(SeaBattleBoard& board) { return StepUntil([&] { return board.AcceptsInput(); }) >= 0; }

    static engine::Vector2 Screen(engine::Vector3 world) {
        fw::UIMgr* ui = fw::UIMgr::S();
        const fw::UIRoot* root = ui ? ui->uiRoot() : nullptr;
        return engine::RectTransformUtility::WorldToScreenPoint(root ? root->uiCamera() : nullptr, world);
    }
    engine::Vector3 CellWorld(SeaBattleBoard& board, GridCell cell) {
        return board.GetGridItemTransform(cell)->Position();
    }
    // Where a ship of `size` at `angle` with centre `centre` is drawn on `board`.
    engine::Vector3 ShipWorld(SeaBattleBoard& board, int size, GridCell centre, int angle) {
        return board.grid->FormatShipPosition(size, centre, angle, 0);
    }

    // A drag of a ship by its centre to the world point `to`, in `steps` moves, released there.
    void Drag(SeaBattleShip& ship, engine::Vector3 to, int steps = 6) {
        engine::PointerEventData e;
        const engine::Vector3 from = ship.GetTransform().Position();
        e.position = Screen(from);
        ship.OnPointerDown(e);
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            e.position = Screen({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0});
            ship.OnDrag(e);
            m_Runtime.Step(kFrame);
        }
        ship.OnPointerUp(e);
        m_Runtime.Step(kFrame);
    }
    // A tap on a ship: down, up and the click.
    void TapShip(SeaBattleShip& ship) {
        engine::PointerEventData e;
        e.position = Screen(ship.GetTransform().Position());
        ship.OnPointerDown(e);
        ship.OnPointerUp(e);
        ship.OnPointerClick(e);
        m_Runtime.Step(kFrame);
    }
    // A tap on a cell of a board, as the grid receives it.
    void TapCell(SeaBattleBoard& board, GridCell cell) {
        engine::PointerEventData e;
        e.position = Screen(CellWorld(board, cell));
        board.grid->OnPointerClick(e);
    }
    // Places ship `index` of `board` by dragging it to centre `centre` at angle 0.
    void Place(SeaBattleBoard& board, int index, GridCell centre) {
        SeaBattleShip& ship = *board.Ship(index);
        Drag(ship, ShipWorld(board, ship.size, centre, 0));
        ASSERT_EQ(ship.GetCenterPoint(), centre) << "ship " << index;
    }
    // Every ship of `board` placed by hand on rows 0, 2, 4, 6 and row 5's right: a valid fleet.
    void PlaceFleet(SeaBattleBoard& board) {
        const GridCell centres[] = {{0, 1}, {2, 1}, {4, 1}, {6, 2}, {0, 6}};
        for (int k = 0; k < board.ShipCount(); ++k) Place(board, k, centres[k]);
    }

    SeaBattlePanel* panel = nullptr;
    SeaBattleGameMgr* mgr = nullptr;
};

}  // namespace games::seabattle::test
