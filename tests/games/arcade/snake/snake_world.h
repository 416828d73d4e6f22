#pragma once
// A world for the snake panel: the hub's page world with the shipped panel and tile templates and
// string tables, and the game registered. Frames are 1/32 s, so a step of Easy (0.25 s) is eight
// frames and one of Hard (0.125 s) four, exactly. Food places come from a FoodDraw the test fills.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_root.h"
#include "games/arcade/snake/snake_panel.h"
#include "games/common/engine_random_draw.h"
#include "tests/games/arcade/snake/food_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::snake::test {

inline std::filesystem::path SourceBundle() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../../res/snake";
}

class SnakeWorld : public hub_test::HubFixture {
protected:
    static constexpr float kFrame = 1.0f / 32;

    SnakeWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        UseTemplate("Resources/UI/SnakePanel.tpl.json");
        // Outside the asset table the tile template loads from the UI folder.
        std::filesystem::copy_file(SourceBundle() / "SnakeTile.tpl.json", ui / "SnakeTile.tpl.json");
        RegisterSnake();
        UseShippedTexts();
    }

    // Opens the panel; its first game is then made again with foods on `foods` (past them the
    // draw answers cells of the bottom row).
    SnakePanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy, std::vector<SnakeCell> foods = {}) {
        panel = OpenAndShow<SnakePanel>({std::any(hub_test::Entry(13, "Snake")), std::any(difficulty), std::any(hub::GameModel::None)});
        board = panel ? panel->SnakeBoard.Get() : nullptr;
        if (!board) return nullptr;
        auto draw = std::make_unique<FoodDraw>(std::move(foods));
        draws = draw.get();
        board->SetRandomDraws(std::move(draw), std::make_unique<EngineRandomDraw>());
        board->CreateGame();
        return panel;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_Runtime.Step(kFrame);
    }
    // Frames up to and including the one that makes the next step.
    void Steps(int n) {
        const int perStep = static_cast<int>(board->StepSeconds() / kFrame + 0.5f);
        Frames(n * perStep);
    }
    const SnakeGame& Game() const { return board->Game(); }
    fw::UIMgr& Mgr() const { return *fw::UIMgr::S(); }
    const engine::Camera* Camera() const { return Mgr().uiRoot() ? Mgr().uiRoot()->uiCamera() : nullptr; }
    engine::Vector2 ScreenOf(engine::Vector3 world) const { return engine::RectTransformUtility::WorldToScreenPoint(Camera(), world); }
    // The screen point of the head's cell moved by (dx, dy) board units.
    engine::Vector2 NearHead(float dx, float dy) const {
        const engine::Vector2 p = board->CellPosition(Game().Head());
        return ScreenOf(board->Owner().GetTransform().TransformPoint({p.x + dx, p.y + dy, 0}));
    }
    void TapAt(engine::Vector2 screen) {
        engine::PointerEventData event;
        event.position = screen;
        board->OnPointClick(event);
    }
    std::vector<std::string> GameErrors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find("Snake") != std::string::npos) out.push_back(line.text);
        return out;
    }

    SnakePanel* panel = nullptr;
    SnakeBoard* board = nullptr;
    FoodDraw* draws = nullptr;
};

}  // namespace games::snake::test
