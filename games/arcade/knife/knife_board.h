#pragma once
// KnifeBoard: the knife duel's board on the page's board node. It keeps the duel (KnifeDuel: both
// scores, knives left and ready flags), the stump in play and each side's waiting knife, turns
// pointer-downs into throws (against the computer every touch is red's; in a friend game the
// upper half throws blue), runs the computer's throws, counts every landed knife on the dots,
// brings a new stump once both sides have used their 7 knives, and ends the game at 20.
//
// Knives come from the pool "KnifeThrowerKnifePool" (the page adds it); stumps are copies of the
// dormant `stump` template under `stumpParent`. Every timed step (knife entry, flight, bounce,
// the end's wait, the exchange, the game's start) is a task of this board, a stump or a knife
// that also ends with the game's token: a new game cancels the last game's steps, and a closed
// page frees them all. Patterns, plans, pauses and spin directions come from one RandomDraw (the
// engine's seeded source unless a test sets one); the computer's pacing reads the wall clock
// (hub::TimeUtilities). Seconds of scaled time; main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"
#include "games/arcade/knife/knife.h"
#include "games/arcade/knife/knife_rules.h"
#include "games/arcade/knife/knife_stump.h"
#include "games/common/random_draw.h"
#include "hub/game_type.h"

namespace games::knife {

class KnifeThrowerPanel;

class KnifeBoard : public engine::Behaviour, public engine::IPointerDownHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kEntrySeconds = 0.1f;      // a new knife slides in and may be thrown
    static constexpr float kEntryHeight = 500;        // from this far out in its holder
    static constexpr float kGameOverDelay = 0.5f;     // the 20th point -> the result
    static constexpr float kStartDelay = 2.0f;        // a new game -> the spin and Gaming
    static constexpr float kBurstDelay = 0.5f;        // both sides done -> the old stump bursts
    static constexpr float kSlideDelay = 1.0f;        // the burst -> the stumps slide
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kParkedX = 1080;           // the next stump waits here, the old leaves to -x

    KnifeBoard() : engine::Behaviour(engine::kHookUpdate) {}

    // Parts of the page's layout; not owned.
    engine::Ref<engine::Transform> stumpParent;
    engine::Ref<engine::Transform> redKnifeParent;
    engine::Ref<engine::Transform> blueKnifeParent;
    engine::Ref<KnifeStump> stump;  // the template every stump copies, dormant
    std::vector<engine::Ref<KnifeDot>> redDots;
    std::vector<engine::Ref<KnifeDot>> blueDots;

    // Remembers the page and takes the computer's accuracy from its difficulty.
    void Init(KnifeThrowerPanel& panel);
    // A new game: everything reset, the first stump and both knives shown at once, the countdown,
    // and 2 s later the spin and Gaming.
    void CreateGame();
    // Scores and flags cleared, the game's steps cancelled, the stump in play, the knives in
    // flight and both waiting knives back.
    void Reset();
    void ResetKnifeDots();

    void DoPlayTouchRedKnife();
    void DoPlayTouchBlueKnife();
    void DoPlayBotKnife() { DoPlayTouchBlueKnife(); }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnKnifeHitFinished(bool isRed, bool hit);

    // The source of every draw (tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    const KnifeDuel& Duel() const { return _duel; }
    KnifeStump* Stump() const { return _stump.Get(); }
    KnifeStump* ParkedStump() const { return _parked.Get(); }
    Knife* WaitingKnife(bool isRed) const { return (isRed ? _redKnife : _blueKnife).Get(); }
    bool BotNextHit() const { return _botNextHit; }
    float BotBaseAccuracy() const { return _botBaseAccuracy; }
    std::int64_t BotPause() const { return _nextTime; }
    const std::vector<engine::Ref<KnifeDot>>& Dots(bool isRed) const { return isRed ? redDots : blueDots; }

protected:
    void Update() override;
    void OnDestroy() override { _gameSteps.Cancel(); }

private:
    void CreateStump();
    engine::Task<> ExchangeStumps(engine::Ref<KnifeStump> next, engine::CancellationToken token);
    engine::Task<> StartGame(engine::CancellationToken token);
    engine::Task<> GameOverLater(engine::CancellationToken token);
    Knife* CreateKnife(bool isRed);
    void CreateRedKnife() { CreateSideKnife(true); }
    void CreateBlueKnife() { CreateSideKnife(false); }
    void CreateSideKnife(bool isRed);
    engine::Task<> ReadyLater(bool isRed, engine::CancellationToken token);
    void Throw(bool isRed);
    void UpdateKnifeDots(bool isRed, bool hit, const KnifeLanding& landing);
    void UpdateBotNextHit(const KnifeStump* target);
    void RecycleKnife(engine::Ref<Knife>& knife);
    void DestroyStump(engine::Ref<KnifeStump>& target);
    bool Gaming() const;
    hub::GameModel Model() const;
    RandomDraw& Random();

    engine::Ref<KnifeThrowerPanel> _panel;
    KnifeDuel _duel;
    engine::Ref<KnifeStump> _stump;
    engine::Ref<KnifeStump> _parked;  // the next stump while the exchange runs
    engine::Ref<Knife> _redKnife;
    engine::Ref<Knife> _blueKnife;
    std::vector<engine::Ref<Knife>> _thrown;  // knives thrown this game, until they stick or return
    float _botBaseAccuracy = 0.7f;
    bool _botNextHit = true;
    std::int64_t _nextTime = 0;
    std::int64_t _lastTime = 0;
    std::unique_ptr<RandomDraw> _random;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
};

}  // namespace games::knife
