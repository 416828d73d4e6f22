#pragma once
// WaterSortHowToPlay: the help page's demonstration of water sort (the template
// "HowToPlay_WaterSort"). On its own board it plays the guide level by a fixed script: a pointing
// hand travels to the tubes and taps them, the taps go to the board, four single units are poured,
// two success effects play and a mask fades in to half opacity; 14.4 s after the start it reports
// completion. The tubes also take the player's own taps. Disabling it (closing the page) stops the
// script and the tweens of its own hand, mask and board, nothing else. Seconds of scaled time;
// main thread only.

#include <memory>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/levels/watersort/bottle_board.h"
#include "hub/base/base_how_to_play.h"

namespace games::watersort {

class WaterSortHowToPlay : public hub::BaseHowToPlay {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr int kTubeOrder = 10;  // above the help page's canvas
    static constexpr int kTubePourOrder = 12;
    static constexpr int kHandOrder = 13;
    static constexpr int kMaskOrder = 14;
    static constexpr float kMaskAlpha = 0.5f;

    WaterSortHowToPlay() : hub::BaseHowToPlay(engine::kHookLateUpdate) {}

    // Set on the template.
    engine::Ref<BottleBoard> board;
    engine::Ref<engine::RectTransform> content;  // where the replay button goes
    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Canvas> handCanvas;
    engine::Ref<engine::Canvas> maskCavnas;

    void PlayHowToPlay() override;
    engine::Vector3 GetHowToPlayPosition() override;
    void InitGameBoard();
    bool Playing() const { return m_Playing; }

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Task<> PlayAnim(engine::CancellationToken token);
    void MoveHand(engine::Vector3 to, float seconds, float delay = 0);
    void Tap(float a, float b);
    void KillOwnTweens();
    int CanvasBase() const;

    std::shared_ptr<engine::CancellationTokenSource> _cts;
    bool m_Playing = false;
};

}  // namespace games::watersort
