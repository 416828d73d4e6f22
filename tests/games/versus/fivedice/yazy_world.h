#pragma once
// A world for the five-dice page: the hub's page world with the shipped panel template, the game
// registered, the turns and totals the board raises (stamped with the scaled time), and draws the
// test chooses. Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "games/versus/fivedice/yazy_panel.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::fivedice::test {

// Answers every Range with its lowest value and every Value() with `value`: dice all 1s, the
// computer's five of a kind of 1s, its holds from die 0 up.
class LowestDraw final : public RandomDraw {
public:
    explicit LowestDraw(float value = 0.99f) : m_Value(value) {}
    float Value() override { return m_Value; }
    using RandomDraw::Range;
    int Range(int min, int max) override {
        if (min == 0 && max == kDiceCount) return m_Hold++ % kDiceCount;  // the computer's holds
        return min;
    }

private:
    float m_Value;
    int m_Hold = 0;
};

class YazyWorld : public hub_test::HubFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    YazyWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        std::filesystem::copy_file(hub_test::SourceUI() / "YazyPanel.tpl.json", ui / "YazyPanel.tpl.json");
        RegisterFiveDice();
    }

    // Opens the page; `random` (when given) is the board's draw source from the first turn on.
    YazyPanel* Open(hub::GameModel mode, hub::GameDifficulty difficulty = hub::GameDifficulty::Easy,
                    std::unique_ptr<RandomDraw> random = nullptr) {
        panel = OpenAndShow<YazyPanel>({std::any(hub_test::Entry(26, "Yazy")), std::any(difficulty), std::any(mode)});
        board = panel ? panel->YazyBoard_YazyBoard.Get() : nullptr;
        if (board) {
            if (random) board->SetRandomDraw(std::move(random));
            board->UpdateTurn.Add([this](bool red) { raised.push_back({Now(), red ? "turn red" : "turn blue"}); });
        }
        return panel;
    }
    YazyPanel* Panel() { return Mgr().FindPanel<YazyPanel>(); }

    static float Now() { return engine::Time::TimeSinceStart(); }
    void Step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) m_Runtime.Step(kFrame);
    }
    // Frames until `done` holds (at most `limit` seconds); false when it never did.
    bool StepUntil(const std::function<bool()>& done, float limit = 10) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            m_Runtime.Step(kFrame);
        }
        return done();
    }
    // Until the side's turn is open for rolls.
    bool WaitTurn(bool red) {
        return StepUntil([this, red] { return board->Game().IsOpen() && board->Game().IsRedTurn() == red; });
    }

    YazyItem& Item(int row) { return *board->items[static_cast<std::size_t>(row)].Get(); }
    YazyDice& Die(int k) { return *board->dices[static_cast<std::size_t>(k)].Get(); }
    fw::MyButton& RollButton() { return *board->roll->roll.Get(); }
    // Clicks as a person makes them (a switched-off button does nothing).
    void Click(fw::MyButton& button) { button.Press(); }
    void ClickRoll() { Click(RollButton()); }
    void ClickRed(int row) { Click(*Item(row).red.Get()); }
    void ClickBlue(int row) { Click(*Item(row).blue.Get()); }
    void TapDie(int k) {
        engine::PointerEventData e;
        Die(k).OnPointerClick(e);
    }
    // A roll and its scoring.
    void RollAndScore() {
        ClickRoll();
        Step(0.4f);
    }

    struct Raised {
        float time;
        std::string what;
    };
    YazyPanel* panel = nullptr;
    YazyBoard* board = nullptr;
    std::vector<Raised> raised;
};

}  // namespace games::fivedice::test
