#pragma once
// A world for the memory panel: the hub's page world with the shipped panel and card templates,
// the game registered, a record of the turns and scores the board raises (stamped with the scaled
// time), and deals whose faces and draws the test scripts. Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "games/versus/memory/memory_helper.h"
#include "games/versus/memory/memory_panel.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::memory::test {

inline std::filesystem::path SourceBundle() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../../res/memory";
}

struct Raised {
    float time;        // scaled seconds since start-up
    std::string what;  // "turn red", "turn blue" or "score r:b"
};

class MemoryWorld : public hub_test::HubFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    MemoryWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::copy_file(hub_test::SourceUI() / "MemoryPanel.tpl.json", ui / "MemoryPanel.tpl.json");
        // Outside the asset table the card template loads from the UI folder.
        std::filesystem::copy_file(SourceBundle() / "MemoryCard.tpl.json", ui / "MemoryCard.tpl.json");
        RegisterMemory();
    }

    MemoryPanel* Open(hub::GameDifficulty difficulty, hub::GameModel mode) {
        panel = OpenAndShow<MemoryPanel>({std::any(hub_test::Entry(14, "Memory")), std::any(difficulty), std::any(mode)});
        board = panel ? panel->GameBoard.Get() : nullptr;
        if (board) {
            board->UpdateTurn.Add([this](bool red) { raised.push_back({Now(), red ? "turn red" : "turn blue"}); });
            board->UpdateScore.Add([this](int r, int b) {
                raised.push_back({Now(), "score " + std::to_string(r) + ":" + std::to_string(b)});
            });
        }
        return panel;
    }

    // Scripts the draws of the next deal on the open panel: faces side by side (cards 2p and
    // 2p + 1 match), every tilt 0, then `values` and `indices` for the computer.
    ScriptedRandomDraw& ScriptSideBySide(std::vector<float> values = {}, std::vector<int> indices = {}) {
        int count = 0;
        for (int n : MemoryHelper::GetCardMap(panel->difficulty, panel->gameModel)) count += n;
        std::vector<int> draws;
        for (int n = count; n > 1; --n) draws.push_back(n - 1);  // the shuffle keeps the order
        for (int k = 0; k < count; ++k) draws.push_back(0);      // no tilt
        draws.insert(draws.end(), indices.begin(), indices.end());
        auto script = std::make_unique<ScriptedRandomDraw>(std::move(values), std::move(draws));
        ScriptedRandomDraw& ref = *script;
        board->SetRandomDraw(std::move(script));
        raised.clear();
        return ref;
    }
    // A new game so scripted, dealt at once.
    ScriptedRandomDraw& DealSideBySide(std::vector<float> values = {}, std::vector<int> indices = {}) {
        ScriptedRandomDraw& ref = ScriptSideBySide(std::move(values), std::move(indices));
        board->CreateGame(MemoryHelper::GetCardMap(panel->difficulty, panel->gameModel));
        return ref;
    }

    static float Now() { return engine::Time::TimeSinceStart(); }
    // Frames until `done` holds (at most `limit` seconds); the scaled seconds that took, or -1.
    float StepUntil(const std::function<bool()>& done, float limit = 10) {
        const float start = Now();
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return Now() - start;
            m_Runtime.Step(kFrame);
        }
        return done() ? Now() - start : -1;
    }
    bool WaitGaming() { return StepUntil([this] { return panel->gameState == hub::GameState::Gaming; }) >= 0; }

    MemoryCard& Card(int index) { return *board->CardAt(index); }
    // A tap on the card's button, as a person makes it.
    void Tap(int index) { Card(index).button->Press(); }
    // Taps two cards as one turn and waits until the board is idle again (or the game is over).
    void PlayTurn(int a, int b) {
        Tap(a);
        StepUntil([this] { return !board->IsAnimating(); });
        Tap(b);
        Step(kFrame);
        StepUntil([this] { return !board->IsAnimating() || panel->gameState != hub::GameState::Gaming; });
    }
    void Step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) m_Runtime.Step(kFrame);
    }

    MemoryPanel* panel = nullptr;
    MemoryBoard* board = nullptr;
    std::vector<Raised> raised;
};

}  // namespace games::memory::test
