#pragma once
// A world for the minesweeper page: the hub's page world with the shipped page and cell templates
// and string tables, the game registered. Boards are set by storing a saved map before the page
// opens (or before a new game starts); presses go to the board at the cells' screen points.
// Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/rect_transform_utility.h"
#include "games/logic/minesweeper/minesweeper_panel.h"
#include "hub/game_event.h"
#include "hub/save_data.h"
#include "tests/games/logic/minesweeper/board_text.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::minesweeper::test {

// An Easy board (8 × 8, 8 mines), the top row first. (0, 3) is an empty cell whose flood opens
// most of the board; (6, 0) is a 1.
inline const std::vector<std::string> kEasy = {
    "*.......",
    "........",
    "....*...",
    "........",
    "..*.....",
    "........",
    "*.....**",
    "*......*",
};

class MinesweeperWorld : public hub_test::HubFixture {
protected:
    MinesweeperWorld() {
        UseTemplate("Resources/UI/MinesweeperPanel.tpl.json");
        // Outside the asset table the cell template loads from the UI folder.
        UseTemplate("minesweeper/MinesweeperItem.tpl.json");
        RegisterMinesweeper();
        UseShippedTexts();
    }

    static fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

    // Opens the page; with `board` that board is the saved game it restores (Continue chosen).
    MinesweeperPanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy,
                           const std::vector<std::string>& board = {}) {
        if (!board.empty()) Store(difficulty, board);
        panel = OpenAndShow<MinesweeperPanel>(
            {std::any(hub_test::Entry(7, "Minesweeper")), std::any(difficulty), std::any(hub::GameModel::None)});
        grid = panel ? panel->Grid.Get() : nullptr;
        if (grid) {
            auto script = std::make_unique<ScriptedRandomDraw>(std::vector<float>(64, 0.5f), std::vector<int>(64, 0));
            draws = script.get();
            grid->SetRandomDraw(std::move(script));
        }
        if (!board.empty()) Bus().Send(hub::GameEvent::ContinueGame);
        m_Runtime.Step(1.0f / 60);
        return panel;
    }
    static void Store(hub::GameDifficulty difficulty, const std::vector<std::string>& board) {
        const MinesweeperGame game = Board(board);
        hub::SaveData::UpdateMinesweeperMap(difficulty, game.ToSavedMap());
    }
    engine::Vector2 Screen(Cell cell) {
        const engine::Camera* camera = Mgr().uiRoot() ? Mgr().uiRoot()->uiCamera() : nullptr;
        return engine::RectTransformUtility::WorldToScreenPoint(camera, grid->GetItem(cell)->GetTransform().Position());
    }
    void Press(Cell cell) {
        m_Event.position = Screen(cell);
        grid->OnPointerDown(m_Event);
    }
    void Release(Cell cell) {
        m_Event.position = Screen(cell);
        grid->OnPointerUp(m_Event);
    }
    void Tap(Cell cell) {
        Press(cell);
        Release(cell);
    }
    std::vector<std::string> States() const { return test::States(grid->Game()); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find("Minesweeper") != std::string::npos) out.push_back(line.text);
        return out;
    }
    static bool Visible(const engine::Component* c) { return c && c->Owner().ActiveSelf(); }
    bool HintOn() const { return panel->Hint->IsInteractable(); }

    MinesweeperPanel* panel = nullptr;
    MinesweeperGrid* grid = nullptr;
    ScriptedRandomDraw* draws = nullptr;
    engine::PointerEventData m_Event;
};

}  // namespace games::minesweeper::test
