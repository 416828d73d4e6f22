#pragma once
// GameReview: the revive offer after a lost game of minesweeper, sudoku, fruit merging, sound
// memory or the block puzzle. No sends GameFailed and hides it. Ads asks for a rewarded
// advertisement: when none can be shown a toast says so (2.5 s) and the offer stays; once the
// reward is earned the dialog hides itself and sends ReviewGame. The reward arrives as the bus
// event ReviewRewardEarned, heard by one listener with a stable identity, so pressing Ads again
// while a request is open adds no second listener. Main thread only.

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "framework/runtime/enum_event_system.h"
#include "hub/effect/effect_card.h"
#include "hub/game_config.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace fw {
class MyButton;
}

namespace hub {

class GameReview : public EffectCard {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kNoRewardToastSeconds = 2.5f;

    engine::Ref<fw::MyButton> no;
    engine::Ref<fw::MyButton> ads;

    void UpdateGameConfig(const GameConfig& config, GameType gameType, GameModel model, GameDifficulty difficulty);
    void OnNo();
    void OnAds();
    // The advertising layer's answer to the rewarded advertisement.
    void OnRewardResult(bool earned);

    const GameConfig& config() const { return _config; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnRewardEarned(int key, fw::EventParams args);
    fw::OnEvent RewardListener() { return fw::OnEvent::Bind(this, &GameReview::OnRewardEarned); }

    GameConfig _config;
    GameType _type = GameType::None;
    GameModel _model = GameModel::None;
    GameDifficulty _difficulty = GameDifficulty::None;
};

}  // namespace hub
