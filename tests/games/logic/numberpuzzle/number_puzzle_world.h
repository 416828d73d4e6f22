#pragma once
// A world for the number puzzle page: the hub's page world with the shipped page and tile
// templates and string tables, the game registered and the process-wide draws seeded. A test sets
// a board by storing it as the saved game and starting a new level, which restores it; taps reach
// the board as pointer downs at the screen points of cells. Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_root.h"
#include "framework/util/process_random.h"
#include "games/logic/numberpuzzle/number_puzzle_panel.h"
#include "hub/game_event.h"
#include "hub/save_data.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::numberpuzzle::test {

// data[x][y] from rows written top row first, as the board reads.
inline NumberPuzzleData FromRows(std::vector<std::vector<int>> rows) {
    return {static_cast<int>(rows.size()), {rows.rbegin(), rows.rend()}};
}

class NumberPuzzleWorld : public hub_test::HubFixture {
protected:
    NumberPuzzleWorld() {
        UseTemplate("Resources/UI/NumberPuzzlePanel.tpl.json");
        // Outside the asset table the tile template loads from the UI folder.
        UseTemplate("numberpuzzle/NumberPuzzleItem.tpl.json");
        RegisterNumberPuzzle();
        fw::ProcessRandom::Seed(1);
        UseShippedTexts();
    }

    static fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

    NumberPuzzlePanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) {
        panel = OpenAndShow<NumberPuzzlePanel>(
            {std::any(hub_test::Entry(3, "NumberPuzzle")), std::any(difficulty), std::any(hub::GameModel::None)});
        grid = panel ? panel->grid.Get() : nullptr;
        Advance(0.6f);  // the tiles have faded in
        return panel;
    }
    // The page plays `rows` (top row first): stored as the saved game, restored by a new level
    // (the continue prompt's New game) and continued.
    void Load(std::vector<std::vector<int>> rows) {
        hub::SaveData::SaveNumberPuzzleCache(panel->difficulty, FromRows(std::move(rows)));
        Bus().Send(hub::GameEvent::NewPuzzle);
        Advance(0.6f);  // the old tiles hide, the pause ends and the restored ones fade in
        Bus().Send(hub::GameEvent::ContinueGame);
        m_Lines.clear();
    }
    std::optional<NumberPuzzleData> Saved(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) const {
        return hub::SaveData::GetNumberPuzzleCache<NumberPuzzleData>(difficulty);
    }
    // The numbers the tiles show on their cells, top row first; the blank reads 0.
    std::vector<std::vector<int>> Shown() const {
        const int n = grid->EdgeCount();
        std::vector<std::vector<int>> rows;
        for (int x = n - 1; x >= 0; --x) {
            auto& row = rows.emplace_back();
            for (int y = 0; y < n; ++y) {
                const NumberPuzzleItem* item = grid->GetItem({x, y});
                row.push_back(item && item->ImageShown() ? std::stoi(item->number->GetText()) : 0);
            }
        }
        return rows;
    }
    // A pointer down on the cell's centre, as the event system hands it to the board.
    void Tap(Cell cell) {
        const engine::Camera* camera = fw::UIMgr::S()->uiRoot() ? fw::UIMgr::S()->uiRoot()->uiCamera() : nullptr;
        const engine::Vector2 local = grid->GetCellPosition_Center(cell.x, cell.y);
        const engine::Vector3 world = grid->GetTransform().TransformPoint({local.x, local.y, 0});
        engine::PointerEventData e;
        e.position = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
        grid->OnPointerDown(e);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

    NumberPuzzlePanel* panel = nullptr;
    NumberPuzzleGrid* grid = nullptr;
};

}  // namespace games::numberpuzzle::test
