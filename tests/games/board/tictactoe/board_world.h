#pragma once
// A tic-tac-toe board built in code under a recording game panel: nine tiles with their marks and
// buttons, the win line, and a record of every turn and score the board raises, stamped with the
// scaled time. Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/widgets/my_button.h"
#include "games/board/tictactoe/tic_tac_toe_board.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/test_game_panels.h"

namespace games::tictactoe::test {

// The board's panel: the game panel base with nothing of its own.
class TicTacToeTestPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    hub::GameType GetGameType() const override { return hub::GameType::TicTacToe; }

protected:
    void InitEvents() override {}
    void RemoveEvents() override {}
};

inline const engine::TypeInfo& TicTacToeTestPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<TicTacToeTestPanel>("TicTacToeTestPanel", &hub::SubGameBasePanel::StaticType());
    return info;
}

struct TurnRecord {
    float time;  // scaled seconds since start-up when raised
    bool red;
    float delay;
};

class BoardWorld : public hub_test::HubFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    BoardWorld() { Build(); }

    // A new panel with its board (beside any earlier one).
    void Build() {
        engine::SceneObject& panelObject = engine::SceneObject::CreateWith<engine::RectTransform>("Panel");
        panel = &panelObject.AddComponent<TicTacToeTestPanel>();
        panel->gameConfig = hub_test::Entry(9, "TicTacToe");
        panel->difficulty = hub::GameDifficulty::Easy;
        engine::SceneObject& boardObject = engine::SceneObject::CreateWith<engine::RectTransform>("Board", &panelObject);
        boardObject.SetActive(false);
        board = &boardObject.AddComponent<TicTacToeBoard>();
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 3; ++y) {
                engine::SceneObject& t = engine::SceneObject::CreateWith<engine::RectTransform>("Tile", &boardObject);
                t.GetTransform().SetLocalPosition({(y - 1) * 300.0f, (1 - x) * 300.0f, 0});
                t.AddComponent<engine::Image>();
                t.AddComponent<fw::MyButton>();
                auto& tile = t.AddComponent<TicTacToeTile>();
                tile.x = x;
                tile.y = y;
                tile.X = engine::SceneObject::CreateWith<engine::RectTransform>("X", &t);
                tile.O = engine::SceneObject::CreateWith<engine::RectTransform>("O", &t);
                board->tiles.emplace_back(tile);
            }
        }
        engine::SceneObject& lineObject = engine::SceneObject::CreateWith<engine::RectTransform>("Line", &boardObject);
        lineObject.AddComponent<engine::Image>();
        board->line = dynamic_cast<engine::RectTransform*>(&lineObject.GetTransform());
        boardObject.SetActive(true);
        board->Init(*panel, hub::GameDifficulty::Easy);
        board->UpdateTurn.Add([this](bool red, float delay) { turns.push_back({engine::Time::TimeSinceStart(), red, delay}); });
        board->UpdateScore.Add([this](int red, int blue) { scores.push_back(std::to_string(red) + ":" + std::to_string(blue)); });
    }

    // Scripts the computer's draws; the script is owned by the board.
    ScriptedRandomDraw& Script(std::vector<float> values, std::vector<int> indices) {
        auto script = std::make_unique<ScriptedRandomDraw>(std::move(values), std::move(indices));
        ScriptedRandomDraw& ref = *script;
        board->SetRandomDraw(std::move(script));
        return ref;
    }

    TicTacToeTile& Tile(int x, int y) { return *board->GetTicTacToeTile(x, y); }
    // A tap on the tile's button.
    void Tap(int x, int y) { Tile(x, y).Owner().GetComponent<fw::MyButton>()->Press(); }
    // Frames until `done` holds (at most `limit` seconds); the scaled seconds that took, or -1.
    float StepUntil(const std::function<bool()>& done, float limit = 5) {
        const float start = engine::Time::TimeSinceStart();
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return engine::Time::TimeSinceStart() - start;
            m_Runtime.Step(kFrame);
        }
        return done() ? engine::Time::TimeSinceStart() - start : -1;
    }
    // A new game, run until it takes taps.
    void StartGame(bool bot) {
        board->CreateGame(bot, false);
        ASSERT_GE(StepUntil([this] { return panel->gameState == hub::GameState::Gaming; }), 0);
    }
    // Taps (x, y) and runs until the board takes taps again (or the game ends).
    void Play(int x, int y) {
        Tap(x, y);
        StepUntil([this] { return board->AcceptsTaps() || panel->gameState != hub::GameState::Gaming; });
    }
    engine::RectTransform& Line() { return *board->line.Get(); }

    TicTacToeTestPanel* panel = nullptr;
    TicTacToeBoard* board = nullptr;
    std::vector<TurnRecord> turns;
    std::vector<std::string> scores;
};

}  // namespace games::tictactoe::test
