#pragma once
// The level games' end dialogs.
//   NextPuzzle: the level-passed banner. It animates in, and 1.5 s (scaled time) after it was shown
//   sends ToNextPuzzle and animates out, hiding itself when the background's fade ends. The wait is
//   a task of this component: hiding the node (RemoveEffect) does not cancel it.
//   PassedPuzzle: every level of the difficulty is passed. Back sends PassedPuzzle and hides it.
// Main thread only.

#include <optional>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "hub/effect/effect_card.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace fw {
class MyButton;
}

namespace hub {

class NextPuzzle : public EffectCard {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kEntrySeconds = 1.0f;
    static constexpr float kWaitSeconds = 1.5f;
    static constexpr float kExitSeconds = 0.3f;
    static constexpr float kStarSeconds = 0.3f;
    static constexpr float kTitleTravel = 1080;  // layout units
    static constexpr float kBackgroundAlpha = 0.9f;
    static constexpr float kCircleAlpha = 0.6f;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> circle;
    engine::Ref<engine::Transform> title;
    std::vector<engine::Ref<engine::Image>> stars;  // may be empty

    void ShowNextPuzzle(GameType type);

private:
    void PlayEntry();
    engine::Task<> WaitAndLeave();

    std::optional<engine::Vector3> _titleRest;  // the title's place in the layout, read at the first showing
};

class PassedPuzzle : public EffectCard {
    TOVEX_COMPONENT_TYPE()

public:
    engine::Ref<fw::MyButton> back;

    void Show(GameType type, GameDifficulty difficulty);
    void OnBack();

protected:
    void Start() override;
};

}  // namespace hub
