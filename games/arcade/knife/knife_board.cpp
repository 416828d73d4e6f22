/*
 * Runs a knife duel by passing each throw from input or the computer to a knife and its landing
 * back to the score. CreateGame resets everything, builds the first stump and starts the delayed
 * switch to Gaming. Throw asks KnifeDuel for permission, sends the waiting knife off and brings
 * the next one; the knife's callback then reaches OnKnifeHitFinished, which updates dots, score
 * and the computer's plan, and may start a stump exchange or end the game. The delayed steps share
 * the token of _gameSteps, so Reset must cancel and replace that source before a new game starts
 * any.
 */
#include "games/arcade/knife/knife_board.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/runtime/pools/scene_object_pool_mgr.h"
#include "framework/ui/ui_tools.h"
#include "games/arcade/knife/knife_thrower_panel.h"
#include "games/common/engine_random_draw.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/time_utilities.h"
#include "hub/vibrate_helper.h"

namespace games::knife {

const engine::TypeInfo& KnifeBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<KnifeBoard>("KnifeBoard", &engine::Behaviour::StaticType())
                                             .Field("stumpParent", &KnifeBoard::stumpParent)
                                             .Field("redKnifeParent", &KnifeBoard::redKnifeParent)
                                             .Field("blueKnifeParent", &KnifeBoard::blueKnifeParent)
                                             .Field("stump", &KnifeBoard::stump)
                                             .Field("redDots", &KnifeBoard::redDots)
                                             .Field("blueDots", &KnifeBoard::blueDots);
    return info;
}

void KnifeBoard::SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

// Created on first use, so a source set beforehand is used from the first draw; setting a null one
// brings the engine's source back at the next draw.
RandomDraw& KnifeBoard::Random() {
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

// False without a page, so touches, throws and the computer all stop once the panel is gone.
bool KnifeBoard::Gaming() const {
    const KnifeThrowerPanel* panel = _panel.Get();
    return panel && panel->gameState == hub::GameState::Gaming;
}

hub::GameModel KnifeBoard::Model() const {
    const KnifeThrowerPanel* panel = _panel.Get();
    return panel ? panel->gameModel : hub::GameModel::None;
}

// The accuracy is fixed here, whereas CreateStump reads the panel's difficulty for every stump. A
// changed difficulty therefore needs another Init to reach the computer's accuracy.
void KnifeBoard::Init(KnifeThrowerPanel& panel) {
    _panel = panel;
    _botBaseAccuracy = knife::BotBaseAccuracy(panel.difficulty);
}

// Reset has to come first: CreateStump treats a stump as the first one only while _stump is empty,
// and StartGame needs a token that isn't cancelled.
void KnifeBoard::CreateGame() {
    Reset();
    CreateStump();
    if (KnifeThrowerPanel* panel = _panel.Get()) {
        panel->UpdateScore(0, 0);
        panel->ShowCountdown();
    }
    StartGame(_gameSteps.Token()).Forget();
}

engine::Task<> KnifeBoard::StartGame(engine::CancellationToken token) {
    co_await engine::Delay(kStartDelay, token);
    if (KnifeStump* s = _stump.Get()) s->StartRotate(Random());
    // The computer's first pause counts from the start of play, not from the creation of the game
    // 2 s earlier.
    _lastTime = hub::TimeUtilities::CurrentTimeMillis();
    if (KnifeThrowerPanel* panel = _panel.Get()) panel->UpdateGameState(hub::GameState::Gaming);
}

void KnifeBoard::RecycleKnife(engine::Ref<Knife>& knife) {
    if (Knife* k = knife.Get()) k->Reset();
    knife = {};
}

void KnifeBoard::DestroyStump(engine::Ref<KnifeStump>& target) {
    if (KnifeStump* s = target.Get()) {
        s->Reset();
        engine::Destroy(&s->Owner());
    }
    target = {};
}

void KnifeBoard::Reset() {
    _gameSteps.Cancel();
    // A cancelled source stays cancelled, so the new game's tasks need a fresh one.
    _gameSteps = engine::CancellationTokenSource();
    _duel = KnifeDuel();
    _nextTime = DrawBotPause(Random());
    DestroyStump(_stump);
    DestroyStump(_parked);
    RecycleKnife(_redKnife);
    RecycleKnife(_blueKnife);
    for (engine::Ref<Knife>& knife : _thrown) {
        // Knives that stuck or already went back to the pool are skipped; resetting the latter
        // again would recycle them twice.
        if (Knife* k = knife.Get(); k && k->InFlight()) k->Reset();
    }
    _thrown.clear();
}

void KnifeBoard::ResetKnifeDots() {
    _duel.ResetKnives();
    for (const bool isRed : {true, false}) {
        for (const engine::Ref<KnifeDot>& dot : Dots(isRed)) {
            if (KnifeDot* d = dot.Get()) d->Init(isRed);
        }
    }
}

void KnifeBoard::CreateStump() {
    const KnifeStump* original = stump.Get();
    engine::Transform* parent = stumpParent.Get();
    if (!original || !parent) {
        engine::log::Error("KnifeBoard has no stump template or stump holder");
        return;
    }
    engine::SceneObject& copy = engine::Instantiate(original->Owner(), &parent->Owner(), false);
    copy.SetActive(true);
    KnifeStump* next = copy.GetComponent<KnifeStump>();
    const KnifeThrowerPanel* panel = _panel.Get();
    const hub::GameDifficulty difficulty = panel ? panel->difficulty : hub::GameDifficulty::None;
    // The pattern is set up before UpdateBotNextHit below, which reads the new stump's knife
    // count.
    next->Init(KnifeHelper::GetKnifeStump(PatternDifficulty(Model(), difficulty), Random()));
    copy.GetTransform().SetLocalPosition({kParkedX, 0, 0});
    UpdateBotNextHit(next);
    // The first stump goes straight to the centre with dots and knives. A later one stays parked
    // at x = 1080 while the old one is still in play, and ExchangeStumps finishes the job.
    if (!_stump) {
        copy.GetTransform().SetLocalPosition({0, 0, 0});
        _stump = next;
        ResetKnifeDots();
        CreateRedKnife();
        CreateBlueKnife();
        return;
    }
    _parked = next;
    ExchangeStumps(engine::Ref<KnifeStump>(next), _gameSteps.Token()).Forget();
}

// Measured from the landing that used up the knives, the old stump bursts at 0.5 s, both slide
// from 1.5 s and the new one takes over at 2.0 s. No knives are handed out until then.
engine::Task<> KnifeBoard::ExchangeStumps(engine::Ref<KnifeStump> next, engine::CancellationToken token) {
    co_await engine::Delay(kBurstDelay, token);
    if (KnifeStump* old = _stump.Get()) old->PlayExitAnim();
    co_await engine::Delay(kSlideDelay, token);
    // The landing that started the exchange may also have ended the game, in which case the parked
    // stump is dropped and the old one stays in place.
    if (!Gaming() || !next) {
        DestroyStump(_parked);
        co_return;
    }
    engine::DoLocalMove(next->GetTransform(), {0, 0, 0}, kSlideSeconds);
    if (KnifeStump* old = _stump.Get()) engine::DoLocalMove(old->GetTransform(), {-kParkedX, 0, 0}, kSlideSeconds);
    hub::AudioHelper::S().PlaySoundShoot(hub::Constants::SoundKnifeStump);
    co_await engine::Delay(kSlideSeconds, token);
    // The old stump must be destroyed before _stump is overwritten, as this is the board's
    // reference to it. _parked is then cleared so that one stump isn't held in both fields.
    DestroyStump(_stump);
    _stump = next;
    _parked = {};
    if (KnifeStump* s = _stump.Get()) s->StartRotate(Random());
    if (Gaming()) {
        ResetKnifeDots();
        CreateRedKnife();
        CreateBlueKnife();
    }
}

Knife* KnifeBoard::CreateKnife(bool isRed) {
    fw::SceneObjectPoolMgr* pools = fw::SceneObjectPoolMgr::S();
    if (!pools || !pools->HasPool(KnifePoolName)) {
        engine::log::Error("KnifeBoard cannot take knives from the missing pool {}", KnifePoolName);
        return nullptr;
    }
    engine::SceneObject* object = pools->Allocate(KnifePoolName);
    Knife* knife = object ? object->GetComponent<Knife>() : nullptr;
    if (!knife) {
        engine::log::Error("KnifeBoard got no knife from pool {}", KnifePoolName);
        if (object) pools->Recycle(KnifePoolName, object);
        return nullptr;
    }
    engine::Transform* holder = (isRed ? redKnifeParent : blueKnifeParent).Get();
    object->SetParent(holder ? &holder->Owner() : &Owner(), false);
    fw::UITools::SetSceneObjectLayer(*object, Owner().Layer());
    object->SetActive(true);
    knife->Init(isRed);
    engine::Transform& t = object->GetTransform();
    // The whole local pose is set, since a pooled knife may still carry the turn of its last
    // bounce or a scale left by a change of parent. It starts 500 out and slides to the holder's
    // origin.
    t.SetLocalPosition({0, kEntryHeight, 0});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEulerAngles({0, 0, 0});
    engine::DoLocalMove(t, {0, 0, 0}, kEntrySeconds);
    knife->OnKnifeHitFinished.AddUnique(engine::BindDelegate<void(bool, bool)>(this, &KnifeBoard::OnKnifeHitFinished));
    (isRed ? _redKnife : _blueKnife) = engine::Ref<Knife>(knife);
    return knife;
}

// The side is not ready until its knife has slid in for 0.1 s. If the pool gives no knife,
// ReadyLater isn't started and the side stays unready.
void KnifeBoard::CreateSideKnife(bool isRed) {
    if (_duel.Count(isRed) <= 0) return;
    _duel.SetReady(isRed, false);
    if (CreateKnife(isRed)) ReadyLater(isRed, _gameSteps.Token()).Forget();
}

engine::Task<> KnifeBoard::ReadyLater(bool isRed, engine::CancellationToken token) {
    co_await engine::Delay(kEntrySeconds, token);
    _duel.SetReady(isRed, true);
}

void KnifeBoard::DoPlayTouchRedKnife() { Throw(true); }

void KnifeBoard::DoPlayTouchBlueKnife() { Throw(false); }

void KnifeBoard::Throw(bool isRed) {
    engine::Ref<Knife>& waiting = isRed ? _redKnife : _blueKnife;
    Knife* knife = waiting.Get();
    KnifeStump* target = _stump.Get();
    // Checked before asking the duel, so a touch without a waiting knife or a stump uses up no
    // throw.
    if (!knife || !target) return;
    const KnifeThrow thrown = _duel.Throw(isRed, Gaming());
    if (!thrown.thrown) return;
    // Done before MoveTo marks this knife as in flight: a reused knife's old entry is still
    // removable here, which keeps it from being listed twice.
    std::erase_if(_thrown, [](const engine::Ref<Knife>& k) { return !k || !k->InFlight(); });
    // Red aims at the stump's lower edge and blue at its upper one.
    knife->MoveTo(isRed ? target->MinY() : target->MaxY(), target, _gameSteps.Token());
    _thrown.emplace_back(knife);
    // Emptied before the next knife is created, because `waiting` refers to the very slot
    // CreateKnife fills; clearing it later would lose the new knife.
    waiting = {};
    if (thrown.nextKnife) CreateSideKnife(isRed);
}

void KnifeBoard::OnPointerDown(engine::PointerEventData& e) {
    if (!Gaming()) return;
    const float height = static_cast<float>(engine::GetScreen().Height());
    if (TouchThrowsRed(Model(), e.position.y, height)) {
        DoPlayTouchRedKnife();
    } else {
        DoPlayTouchBlueKnife();
    }
}

// A dot index outside the list is ignored, but an exchange still goes ahead, so a layout with
// fewer dots doesn't hold up the duel.
void KnifeBoard::UpdateKnifeDots(bool isRed, bool hit, const KnifeLanding& landing) {
    const std::vector<engine::Ref<KnifeDot>>& dots = Dots(isRed);
    if (landing.dot >= 0 && landing.dot < static_cast<int>(dots.size())) {
        if (KnifeDot* dot = dots[static_cast<std::size_t>(landing.dot)].Get()) dot->UpdateState(hit);
    }
    if (landing.exchange) CreateStump();
}

void KnifeBoard::OnKnifeHitFinished(bool isRed, bool hit) {
    const KnifeLanding landing = _duel.Land(isRed, hit);
    UpdateKnifeDots(isRed, hit, landing);
    // A landing that doesn't score has still marked its dot and may have started an exchange; it
    // leaves the score and the computer's plan as they were.
    if (!landing.scored) return;
    hub::VibrateHelper::Vibrate();
    KnifeThrowerPanel* panel = _panel.Get();
    if (panel) panel->UpdateScore(_duel.RedScore(), _duel.BlueScore());
    if (landing.ended && panel && Gaming()) {
        // The state changes at once so that input and the computer stop, while the result follows
        // 0.5 s later. The Gaming check above keeps a further landing from ending the game twice.
        panel->UpdateGameState(hub::GameState::Finished);
        GameOverLater(_gameSteps.Token()).Forget();
    }
    UpdateBotNextHit(_stump.Get());
}

engine::Task<> KnifeBoard::GameOverLater(engine::CancellationToken token) {
    co_await engine::Delay(kGameOverDelay, token);
    if (KnifeThrowerPanel* panel = _panel.Get()) panel->GameOver(_duel.RedWins());
}

void KnifeBoard::UpdateBotNextHit(const KnifeStump* target) {
    if (!target) return;
    _botNextHit = PlanBotHit(target->GetKnifeCount(), _botBaseAccuracy, Random());
}

// The computer throws once its pause is over and the stump's CheckHasKnife equals the plan. With
// the last throw at 10000 ms and a pause of 600, checks start at 10600 and repeat each frame; a
// match at 10750 throws, and the next pause runs from there.
void KnifeBoard::Update() {
    if (!Gaming() || Model() != hub::GameModel::Bot || !_duel.Ready(false) || _duel.Count(false) < 1) return;
    const KnifeStump* target = _stump.Get();
    if (!target) return;
    const std::int64_t now = hub::TimeUtilities::CurrentTimeMillis();
    if (now - _lastTime < _nextTime) return;
    if (target->CheckHasKnife() != _botNextHit) return;
    DoPlayBotKnife();
    _lastTime = now;
    _nextTime = DrawBotPause(Random());
}

}  // namespace games::knife
