#pragma once
// A world for the sudoku page: the hub's page world with the shipped page and cell templates and
// string tables, the game registered. A saved game is stored before the page opens (then the page
// restores it); otherwise the page makes a real puzzle on the thread pool (the shared sources
// seeded, so runs repeat). Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/runtime/i18n_mgr.h"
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

inline std::filesystem::path SourceRes() { return std::filesystem::path(__FILE__).parent_path() / "../../../../res"; }

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SudokuWorld : public hub_test::HubFixture {
protected:
    SudokuWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::copy_file(hub_test::SourceUI() / "SudokuPanel.tpl.json", ui / "SudokuPanel.tpl.json");
        // Outside the asset table the cell template loads from the UI folder.
        std::filesystem::copy_file(SourceRes() / "sudoku" / "SudokuTile.tpl.json", ui / "SudokuTile.tpl.json");
        RegisterSudoku();
        fw::I18NMgr::S().UseSources({.loadText = [](std::string_view path) -> std::optional<std::string> {
                                         const std::filesystem::path file = SourceRes() / "Resources" / (std::string(path) + ".json");
                                         if (!std::filesystem::exists(file)) return std::nullopt;
                                         return ReadText(file);
                                     },
                                     .prefs = &m_Store,
                                     .deviceLanguage = [] { return std::string("en"); }});
        fw::RandomHelper::Seed(5);
        fw::ProcessRandom::Seed(7);
        hub::Bus().Register(hub::GameEvent::CloseTransition, fw::OnEvent::Bind(this, &SudokuWorld::OnCloseTransition));
    }
    ~SudokuWorld() override {
        hub::Bus().UnRegister(hub::GameEvent::CloseTransition, fw::OnEvent::Bind(this, &SudokuWorld::OnCloseTransition));
        fw::I18NMgr::S().UseSources({});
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
