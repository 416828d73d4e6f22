#pragma once
// SoundMemoryPanel: the game page of sound memory, opened by the hub with (list entry, difficulty,
// model). It hosts the board, shows the score (top and centre), the best and the difficulty,
// plays the new-best rings (at most once per opening) and the failure flash, and keeps the last
// score and the bests through SaveData: each completed round stores the score, and a score above
// the best raises the day's, week's and all-time bests at once. A failure ends in the hub's
// continue offer: an earned revive replays the round with a new sequence (ReviewGame), a refusal
// leads 0.5 s later to the hub's score page (GameFailed, then GameOver(true)), whose Play again
// starts a new game here. Sound memory keeps no saved game. The first game starts 1 s after the
// opening. The start delay and the wait after a refusal are tasks of the page and end with it.
// In DebugMode the `Test` text shows each round's sequence. Seconds of scaled time; main thread
// only.

#include <memory>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/arcade/soundmemory/sound_memory_board.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::soundmemory {

class SoundMemoryPanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"SoundMemoryPanel", 0, 0, "SoundMemoryPanel"};
    static constexpr float kFirstGameDelay = 1.0f;
    static constexpr float kGameFailedDelay = 0.5f;
    static constexpr float kRingSize = 280;
    static constexpr float kRingSeconds = 0.9f;
    static constexpr float kRingSpacing = 0.4f;
    static constexpr float kFlashSeconds = 0.1f;
    static constexpr float kFlashHoldSeconds = 0.4f;

    // The centre score's colour during the failure flash (set in the layout).
    engine::Color red{0.9f, 0.3f, 0.3f, 1};

    // Bound children (the page's layout; none owned).
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyTMP> Difficulty;
    engine::Ref<fw::MyTMP> Score;
    engine::Ref<fw::MyTMP> AllTimeScore;
    engine::Ref<engine::Image> ScoreCircle1_Image, ScoreCircle2_Image, ScoreCircle3_Image;
    engine::Ref<engine::CanvasGroup> ScoreCircle1_CanvasGroup, ScoreCircle2_CanvasGroup, ScoreCircle3_CanvasGroup;
    engine::Ref<SoundMemoryBoard> GameBoard_SoundMemoryBoard;
    engine::Ref<engine::Image> GameBoard_Image;
    engine::Ref<fw::MyTMP> CenterScoreTitle;
    engine::Ref<fw::MyTMP> CenterScore;
    engine::Ref<fw::MyTMP> Test;

    hub::GameType GetGameType() const override { return hub::GameType::SoundMemory; }

    // Shows and stores `score`; above the best it becomes the best (rings the first time).
    void UpdateScore(int score);
    void PlayFailedAnim();
    void PlayUpdateScoreAnim();
    void PrintSoundOrder(const SoundOrder& order);

    int Best() const { return _max; }
    bool PlayedUpdateScoreAnim() const { return _playedUpdateScoreAnim; }

    void OnBackClick();

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void OnClose() override;
    void InitEvents() override;
    void RemoveEvents() override;

private:
    void InitGame();
    void InitView();
    void CreateGame(float delay);
    engine::Task<> CreateGameRoutine(float delay, engine::CancellationToken token);
    engine::Task<> GameFailedRoutine();
    void OnReviewGameEvent(int key, fw::EventParams args);
    void OnPlayAgainEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnGameFailedEvent(int key, fw::EventParams args);
    std::string DifficultyName() const;

    int _max = 0;
    bool _playedUpdateScoreAnim = false;
    std::shared_ptr<engine::CancellationTokenSource> _cts;
};

// Registers the sound-memory types and the page as the game of type SoundMemory.
void RegisterSoundMemory();

}  // namespace games::soundmemory
