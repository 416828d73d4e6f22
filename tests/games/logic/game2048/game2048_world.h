#pragma once
// A world for the 2048 page: the hub's page world with the shipped page and cell templates and
// string tables, the game registered. Boards are set by storing a saved game and starting anew
// (the page restores it); new tiles are drawn from a script. Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/canvas.h"
#include "games/logic/game2048/game2048_panel.h"
#include "hub/base/game_board_utilities.h"
#include "hub/game_event.h"
#include "hub/save_data.h"
#include "tests/games/logic/game2048/map_text.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::game2048::test {

class Game2048World : public hub_test::HubFixture {
protected:
    Game2048World() {
        UseTemplate("Resources/UI/Game2048Panel.tpl.json");
        // Outside the asset table the cell template loads from the UI folder.
        UseTemplate("game2048/Game2048Cell.tpl.json");
        RegisterGame2048();
        UseShippedTexts();
    }

    static fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

    Game2048Panel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) {
        panel = OpenAndShow<Game2048Panel>(
            {std::any(hub_test::Entry(10, "Game2048")), std::any(difficulty), std::any(hub::GameModel::None)});
        grid = panel ? panel->Grid_Game2048Grid.Get() : nullptr;
        m_Runtime.Step(1.0f / 60);  // the board's start: it listens to its touch surface
        return panel;
    }
    // The page restores `map` (and `record`) as a saved game through the continue prompt's New
    // game; new tiles then come from `values` (for the 4's chance, then a cell pick's) and `picks`.
    void Load(const NumberMap& map, int score, std::vector<float> values = {}, std::vector<int> picks = {},
              std::optional<Game2048Record> record = std::nullopt) {
        hub::SaveData::UpdateGame2048Cache(panel->difficulty, Game2048Cache{ToStoredMap(map), std::move(record), score});
        Bus().Send(hub::GameEvent::NewPuzzle);
        Script(std::move(values), std::move(picks));
    }
    ScriptedRandomDraw& Script(std::vector<float> values, std::vector<int> picks) {
        auto script = std::make_unique<ScriptedRandomDraw>(std::move(values), std::move(picks));
        ScriptedRandomDraw& ref = *script;
        grid->SetRandomDraw(std::move(script));
        return ref;
    }
    // Pixels per reference unit on the page's canvas.
    float Scale() const {
        const engine::Canvas* canvas = hub::GameBoardUtilities::GetCanvas(grid->GetTransform());
        return canvas ? canvas->RootCanvas().ScaleFactor() : 1.0f;
    }
    // A press on the touch surface, moves by the given reference units from it, and the release.
    void Swipe(std::initializer_list<engine::Vector2> moves, bool release = true) {
        Game2048Touch& touch = *grid->touch.Get();
        engine::PointerEventData e;
        e.position = {500, 800};
        const engine::Vector2 start = e.position;
        touch.OnPointerDown(e);
        for (engine::Vector2 m : moves) {
            e.position = start + m * Scale();
            touch.OnPointerMove(e);
        }
        if (release) touch.OnPointerUp(e);
    }
    // The values the cells show, read from their tiles: a hidden tile reads 0.
    NumberMap Shown() const {
        NumberMap map{};
        for (int r = 0; r < kSize; ++r)
            for (int c = 0; c < kSize; ++c) {
                const Game2048Cell* cell = grid->GetCell(r, c);
                map[r][c] = cell && cell->TileShown() ? cell->Number() : 0;
            }
        return map;
    }
    static bool Visible(const engine::Component* c) { return c && c->Owner().ActiveSelf(); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find("2048") != std::string::npos) out.push_back(line.text);
        return out;
    }

    Game2048Panel* panel = nullptr;
    Game2048Grid* grid = nullptr;
};

}  // namespace games::game2048::test
