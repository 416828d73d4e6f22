#pragma once
// A world for the sound-memory page: the hub's page world with the shipped page template, the
// string tables, the five sound-memory clips served by name, and the game registered. The board's
// draws come from a queue that tests fill (a seeded source answers the rest), and taps go through
// the event system at a tile's screen centre, as a finger's would.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "engine/audio/audio_mixer.h"
#include "engine/platform/random_source.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "framework/audio/audio_mgr.h"
#include "games/arcade/soundmemory/sound_memory_panel.h"
#include "tests/framework/audio/audio_world.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::soundmemory::test {

// Queued answers first, then a seeded source.
class QueuedDraw final : public RandomDraw {
public:
    QueuedDraw(std::vector<float> values, std::vector<int> indices)
        : m_Values(values.begin(), values.end()), m_Indices(indices.begin(), indices.end()) {}
    float Value() override {
        if (m_Values.empty()) return m_Source.Value();
        const float v = m_Values.front();
        m_Values.pop_front();
        return v;
    }
    int Range(int min, int max) override {
        if (m_Indices.empty()) return m_Source.Range(min, max);
        const int i = m_Indices.front();
        m_Indices.pop_front();
        return i;
    }
    using RandomDraw::Range;

private:
    std::deque<float> m_Values;
    std::deque<int> m_Indices;
    engine::RandomSource m_Source{5};
};

class SoundMemoryWorld : public hub_test::HubFixture {
protected:
    SoundMemoryWorld() {
        UseTemplate("Resources/UI/SoundMemoryPanel.tpl.json");
        RegisterSoundMemory();
        fw::AudioMgr::UsePreferenceStore(&m_Store);
        tovex_test::TestClipRes::Register();
        for (const char* clip : {"sound_memory_red", "sound_memory_blue", "sound_memory_green", "sound_memory_yellow",
                                 "sound_memory_failed"}) {
            tovex_test::TestClips::AddClip(clip, 0.1f);
        }
        UseShippedTexts();
    }
    ~SoundMemoryWorld() override {
        fw::AudioMgr::UsePreferenceStore(nullptr);
    }

    // Opens the page; the board draws from `draw` (queued answers, then a seeded source).
    SoundMemoryPanel* Open(hub::GameDifficulty difficulty, std::vector<float> values = {}, std::vector<int> indices = {}) {
        panel = OpenAndShow<SoundMemoryPanel>(
            {std::any(hub_test::Entry(23, "SoundMemory")), std::any(difficulty), std::any(hub::GameModel::None)});
        board = panel ? panel->GameBoard_SoundMemoryBoard.Get() : nullptr;
        if (board) board->SetRandomDraw(std::make_unique<QueuedDraw>(std::move(values), std::move(indices)));
        return panel;
    }
    // Frames of 1/60 s until `done`, at most `seconds`; the seconds it took, or -1.
    float StepUntil(const std::function<bool()>& done, float seconds = 10) {
        const float start = engine::Time::TimeSinceStart();
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) m_Runtime.Step(1.0f / 60);
        return done() ? engine::Time::TimeSinceStart() - start : -1;
    }
    // Until the page takes taps: Gaming with no sequence playing.
    bool WaitForTaps() {
        return StepUntil([this] { return panel->gameState == hub::GameState::Gaming && !board->PlayingSequence(); }) >= 0;
    }
    // A finger's tap on tile `index` (down and up in one dispatch), dispatched by the next frame.
    void Tap(int index, int finger = 0) {
        const std::optional<engine::Vector2> point = board->TileScreenPoint(index);
        ASSERT_TRUE(point.has_value()) << "no tile " << index;
        engine::EventSystem& events = engine::EventSystem::Get();
        events.InjectPointerDown(finger, *point);
        events.InjectPointerUp(finger, *point);
        m_Runtime.Step(1.0f / 60);
    }
    // Taps the round's steps in order (a pair's two tiles in one frame).
    void PlayRound() {
        const SoundOrder steps = board->Round().StepsLeft();
        for (const SoundStep& step : steps) {
            engine::EventSystem& events = engine::EventSystem::Get();
            int finger = 0;
            for (int index : step) {
                const engine::Vector2 point = *board->TileScreenPoint(index);
                events.InjectPointerDown(finger, point);
                events.InjectPointerUp(finger++, point);
            }
            m_Runtime.Step(1.0f / 60);
        }
    }
    std::int64_t Plays() const { return engine::AudioMixer::Get().VoicesStarted(); }
    void Key(int keyCode, bool down) { engine::EventSystem::Get().InjectKey(keyCode, down); }
    std::vector<std::string> Errors(std::string_view about) const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find(about) != std::string::npos) out.push_back(line.text);
        return out;
    }

    SoundMemoryPanel* panel = nullptr;
    SoundMemoryBoard* board = nullptr;
};

}  // namespace games::soundmemory::test
