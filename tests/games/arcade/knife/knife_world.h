#pragma once
// A world for the knife duel: the hub's page world with the shipped page and knife templates, the
// string tables, and the game registered. Frames are 1/60 s. Draws come from a KnifeDraw: scripted
// indices and values first, then the lowest index and 0 (an empty stump, hits, the positive spin);
// the computer's pauses always take the shortest, 500 ms, without using the script.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "games/arcade/knife/knife_thrower_panel.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::knife::test {

class KnifeDraw final : public RandomDraw {
public:
    KnifeDraw(std::vector<int> indices, std::vector<float> values)
        : m_Indices(indices.begin(), indices.end()), m_Values(values.begin(), values.end()) {}

    float Value() override {
        calls.push_back("Value");
        if (m_Values.empty()) return 0;
        const float v = m_Values.front();
        m_Values.pop_front();
        return v;
    }
    using RandomDraw::Range;
    int Range(int min, int max) override {
        calls.push_back("Range(" + std::to_string(min) + "," + std::to_string(max) + ")");
        if (m_Indices.empty() || min == MinBotPauseMillis) return min;
        const int i = m_Indices.front();
        m_Indices.pop_front();
        EXPECT_TRUE(i >= min && i < max) << "scripted " << i << " outside [" << min << ", " << max << ")";
        return i;
    }
    void Push(std::vector<int> indices, std::vector<float> values = {}) {
        m_Indices.insert(m_Indices.end(), indices.begin(), indices.end());
        m_Values.insert(m_Values.end(), values.begin(), values.end());
    }

    // The first draw of a pattern (a Range from 0 that is not a pause), or "".
    std::string PatternCall() const {
        for (const std::string& c : calls)
            if (c.rfind("Range(0,", 0) == 0) return c;
        return "";
    }

    std::vector<std::string> calls;

private:
    std::deque<int> m_Indices;
    std::deque<float> m_Values;
};

class KnifeWorld : public hub_test::HubFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    KnifeWorld() {
        UseTemplate("Resources/UI/KnifeThrowerPanel.tpl.json");
        // Outside the asset table the knife template loads from the UI folder.
        UseTemplate("knife/KnifeItem.tpl.json");
        RegisterKnifeThrower();
        UseShippedTexts();
    }
    ~KnifeWorld() override {
        // The bundle's PNG sprites and the clips are not part of this world; anything else logged
        // is a fault.
        for (const auto& line : m_Capture.Lines()) {
            if (line.level >= engine::LogLevel::Warning && line.text.find("No sprite named") == std::string::npos &&
                line.text.find("Not Find ResCreate") == std::string::npos) {
                ADD_FAILURE() << "logged: " << line.text;
            }
        }
    }

    // Opens the page (closing one left open); its first game is then made again with the scripted
    // draws.
    KnifeThrowerPanel* Open(hub::GameModel model, hub::GameDifficulty difficulty = hub::GameDifficulty::Easy,
                            std::vector<int> indices = {}, std::vector<float> values = {}) {
        if (Mgr().FindPanel<KnifeThrowerPanel>()) {
            Mgr().ClosePanel<KnifeThrowerPanel>();
            Advance(0.5f);
        }
        panel = OpenAndShow<KnifeThrowerPanel>({std::any(hub_test::Entry(27, "KnifeThrower")), std::any(difficulty), std::any(model)});
        board = panel ? panel->KnifeBoard_KnifeBoard.Get() : nullptr;
        if (!board) return nullptr;
        auto d = std::make_unique<KnifeDraw>(std::move(indices), std::move(values));
        draw = d.get();
        board->SetRandomDraw(std::move(d));
        m_Lines.clear();
        panel->CreateGame();
        return panel;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_Runtime.Step(kFrame);
    }
    // Past the countdown to Gaming, with the stump's spin stopped and turned back to 0.
    void StartStill() {
        Advance(KnifeBoard::kStartDelay + 0.05f);
        Still();
    }
    void Still() {
        if (KnifeStump* s = board->Stump()) {
            s->StopRotate();
            s->Turn(-s->Turned());
        }
    }
    // Throws a side's knife and lets it land.
    void ThrowAndLand(bool isRed) {
        if (isRed) {
            board->DoPlayTouchRedKnife();
        } else {
            board->DoPlayTouchBlueKnife();
        }
        Advance(0.15f);
    }
    engine::PointerEventData TouchAt(float y, int finger) const {
        engine::PointerEventData e;
        e.pointerId = finger;
        e.position = {500, y};
        return e;
    }
    // Knives stuck in the stump in play (thrown and presets).
    int StuckChildren() const {
        const KnifeStump* s = board->Stump();
        return s && s->knifeParent ? s->knifeParent->ChildCount() : 0;
    }
    static bool Shown(const engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

    KnifeThrowerPanel* panel = nullptr;
    KnifeBoard* board = nullptr;
    KnifeDraw* draw = nullptr;
};

}  // namespace games::knife::test
