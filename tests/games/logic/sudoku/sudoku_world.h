#pragma once
// A world for the sudoku page: the hub's page world with the shipped page and cell templates and
// string tables, the game registered. A saved game is stored before the page opens (then the page
// restores it); otherwise the page makes a real puzzle on the thread pool (the shared sources
// seeded, so runs repeat). Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/util/process_random.h"
#include "framework/util/random_helper.h"
#include "games/logic/sudoku/sudoku_panel.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/save_data.h"
#include "hub/time_utilities.h"
#include "tests/games/logic/sudoku/sudoku_fixtures.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::sudoku::test {

class SudokuWorld : public hub_test::HubFixture {
protected:
    SudokuWorld() {
        UseTemplate("Resources/UI/SudokuPanel.tpl.json");
        // Outside the asset table the cell template loads from the UI folder.
        UseTemplate("sudoku/SudokuTile.tpl.json");
        RegisterSudoku();
        UseShippedTexts();
        fw::RandomHelper::Seed(5);
        fw::ProcessRandom::Seed(7);
        hub::Bus().Register(hub::GameEvent::CloseTransition, fw::OnEvent::Bind(this, &SudokuWorld::OnCloseTransition));
    }
    ~SudokuWorld() override {
        hub::Bus().UnRegister(hub::GameEvent::CloseTransition, fw::OnEvent::Bind(this, &SudokuWorld::OnCloseTransition));
    }

    void OnCloseTransition(int, fw::EventParams) { coverClosedAt = hub::TimeUtilities::CurrentTimeMillis(); }

    // Opens the page; a stored `saved` game is restored (and Continue chosen), else a new puzzle
    // is made and the page waits for it.
    SudokuPanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy, const SudokuGame* saved = nullptr) {
        if (saved) hub::SaveData::SaveSudokuCache(difficulty, saved->ToCache());
        openedAt = hub::TimeUtilities::CurrentTimeMillis();
        panel = OpenAndShow<SudokuPanel>(
            {std::any(hub_test::Entry(8, "Sudoku")), std::any(difficulty), std::any(hub::GameModel::None)});
        grid = panel ? panel->TileGrid_SudokuGrid.Get() : nullptr;
        if (!grid) return panel;
        if (saved) hub::Bus().Send(hub::GameEvent::ContinueGame);
        else WaitForBoard();
        m_Runtime.Step(1.0f / 60);
        return panel;
    }
    void WaitForBoard() {
        PumpUntil([this] { return !panel->Creating() && grid->HasTiles(); });
    }

    // An open cell without a right entry, in row order.
    Position OpenCell() const {
        for (int x = 0; x < kSize; ++x)
            for (int y = 0; y < kSize; ++y)
                if (grid->Game().At({x, y}).empty && !grid->Game().At({x, y}).IsRight()) return {x, y};
        return {};
    }
    void Tap(Position p) { grid->OnSudokuTileClick(grid->Tile(p)); }
    int WrongDigit(Position p) const { return grid->Game().At(p).number % 9 + 1; }
    int FullHearts() const {
        int n = 0;
        for (const auto& h : panel->hearts) n += h->IsFull();
        return n;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find("Sudoku") != std::string::npos) out.push_back(line.text);
        return out;
    }

    SudokuPanel* panel = nullptr;
    SudokuGrid* grid = nullptr;
    std::int64_t openedAt = 0;
    std::int64_t coverClosedAt = 0;
};

}  // namespace games::sudoku::test
