/*
 * Drives a battle from placement to result by chaining timed tasks over the boards, the cannons
 * and the SeaBattleGame value. Init picks the boards and binds their events, so it has to run
 * before InitGame and CreateGame. Red's save leads to blue's placement, and blue's save builds the
 * fleets and starts the first turn. From then on a click, or PlayBotTurn, enters PlayBoomAnim,
 * which ends in another shot by the same side, in UpdateTurn or in the game's end. _handlerTouch
 * is the gate that lets a shot start, and _redTurn has to stay in step with the turn kept inside
 * _game.
 */
#include "games/versus/seabattle/sea_battle_game_mgr.h"

#include <cmath>
#include <numbers>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "games/common/engine_random_draw.h"
#include "games/versus/seabattle/sea_battle_bot.h"
#include "games/versus/seabattle/sea_battle_panel.h"
#include "hub/audio_helper.h"
#include "hub/constants.h"
#include "hub/vibrate_helper.h"

namespace games::seabattle {
namespace {

void PlaySound(std::string_view name) { hub::AudioHelper::S().PlaySoundShoot(name); }

void ShowT(engine::Transform* t, bool on) {
    if (t) t->Owner().SetActive(on);
}

SeaBattleSide SideOf(const SeaBattleBoard& board) {
    std::vector<std::vector<GridCell>> ships;
    for (int k = 0; k < board.ShipCount(); ++k) {
        const SeaBattleShip* ship = board.Ship(k);
        // A missing ship still takes a slot, so a ship's index in the battle stays the same as its
        // index on the board.
        ships.push_back(ship ? ship->Points() : std::vector<GridCell>{});
    }
    return SeaBattleSide(std::move(ships));
}

}  // namespace

const engine::TypeInfo& SeaBattleGameMgr::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<SeaBattleGameMgr>("SeaBattleGameMgr", &engine::Behaviour::StaticType())
            .Field("boardContent", &SeaBattleGameMgr::boardContent)
            .Field("redBoard", &SeaBattleGameMgr::redBoard)
            .Field("blueBoard", &SeaBattleGameMgr::blueBoard)
            .Field("botBoard", &SeaBattleGameMgr::botBoard)
            .Field("redCannon", &SeaBattleGameMgr::redCannon)
            .Field("blueCannon", &SeaBattleGameMgr::blueCannon)
            .Field("redBoom", &SeaBattleGameMgr::redBoom)
            .Field("blueBoom", &SeaBattleGameMgr::blueBoom)
            .Field("redBoomTarget", &SeaBattleGameMgr::redBoomTarget)
            .Field("blueBoomTarget", &SeaBattleGameMgr::blueBoomTarget)
            .Field("bulletAnim", &SeaBattleGameMgr::bulletAnim)
            .Field("bullet", &SeaBattleGameMgr::bullet)
            .Field("mark", &SeaBattleGameMgr::mark)
            .Field("redSmallShips", &SeaBattleGameMgr::redSmallShips)
            .Field("blueSmallShips", &SeaBattleGameMgr::blueSmallShips);
    return info;
}

// The engine's source is made on first use, so a draw given through SetRandomDraw beforehand is
// the one used.
RandomDraw& SeaBattleGameMgr::Draw() {
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return *_random;
}

bool SeaBattleGameMgr::IsBot() const {
    const SeaBattlePanel* panel = _panel.Get();
    return panel && panel->gameModel == hub::GameModel::Bot;
}

// Without a panel the state is None, which the click handlers treat as not Gaming, so they ignore
// the click.
hub::GameState SeaBattleGameMgr::PanelState() const {
    const SeaBattlePanel* panel = _panel.Get();
    return panel ? panel->gameState : hub::GameState::None;
}

// Runs at each opening because the mode may differ: the mode decides which board plays blue, and
// the rest of the class then works with _redBoard and _blueBoard without caring which one it was.
void SeaBattleGameMgr::Init(SeaBattlePanel& panel) {
    _panel = panel;
    const bool bot = IsBot();
    for (SeaBattleBoard* board : {redBoard.Get(), blueBoard.Get(), botBoard.Get()}) {
        if (board) board->Init(panel, board == redBoard.Get(), bot);
    }
    if (SeaBattleBoard* b = redBoard.Get()) b->Owner().SetActive(true);
    if (SeaBattleBoard* b = botBoard.Get()) b->Owner().SetActive(bot);
    if (SeaBattleBoard* b = blueBoard.Get()) b->Owner().SetActive(!bot);
    _redBoard = redBoard;
    _blueBoard = bot ? botBoard : blueBoard;
    // The resting places are read a single time. UpdateTurn shifts the cannons away and slides
    // them back, so reading again at a later opening could catch one in mid-slide and keep the
    // wrong place.
    if (!_placesTaken) {
        _placesTaken = true;
        if (engine::Transform* c = redCannon.Get()) _redCannonPlace = c->LocalPosition();
        if (engine::Transform* c = blueCannon.Get()) _blueCannonPlace = c->LocalPosition();
    }
    if (SeaBattleBoard* r = _redBoard.Get()) {
        // The handlers are bound with AddUnique because Init comes back here at the next opening;
        // a save or click bound twice would start its routine twice.
        r->OnPlayerSaveClick.AddUnique(engine::BindDelegate<void()>(this, &SeaBattleGameMgr::OnRedPlayerSave));
        r->OnPointClick.AddUnique(
            engine::BindDelegate<void(engine::Transform*, GridCell)>(this, &SeaBattleGameMgr::OnClickRedBoardItem));
        r->OnShipSmashed.AddUnique(engine::BindDelegate<void(int)>(this, &SeaBattleGameMgr::OnRedShipSmashed));
    }
    if (SeaBattleBoard* b = _blueBoard.Get()) {
        b->OnPlayerSaveClick.AddUnique(engine::BindDelegate<void()>(this, &SeaBattleGameMgr::OnBluePlayerSave));
        b->OnPointClick.AddUnique(
            engine::BindDelegate<void(engine::Transform*, GridCell)>(this, &SeaBattleGameMgr::OnClickBlueBoardItem));
        b->OnShipSmashed.AddUnique(engine::BindDelegate<void(int)>(this, &SeaBattleGameMgr::OnBlueShipSmashed));
    }
}

// Cancelling comes first so that no step of the previous game runs on into the new one. The fresh
// source then supplies the tokens for later tasks; a token from the cancelled source would end
// them at once.
void SeaBattleGameMgr::InitGame() {
    _gameSteps.Cancel();
    _gameSteps = engine::CancellationTokenSource();
    // The counts must be read before _game is replaced on the next line. They are handed on again
    // when the real fleets are known, so the shot numbers the computer's aim receives continue
    // across games.
    _counts = _game.ShotCounts();
    _game = SeaBattleGame(SeaBattleSide(), SeaBattleSide(), IsBot(), _counts);
    _handlerTouch = false;
    _inFlight = false;
    ShowSmallShips(false);
    ShowT(redCannon.Get(), false);
    ShowT(blueCannon.Get(), false);
    ShowT(mark.Get(), false);
    // A shot cut off by the cancel above never reaches its own Destroy call, so its bullet is
    // removed here.
    if (engine::SceneObject* shot = _shot.Get()) engine::Destroy(shot);
    _shot = nullptr;
    if (SeaBattleBoard* b = _redBoard.Get()) b->ResetBoard();
    if (SeaBattleBoard* b = _blueBoard.Get()) b->ResetBoard();
    if (SeaBattlePanel* panel = _panel.Get()) panel->UpdateScore(0, 0);
}

void SeaBattleGameMgr::CreateGame() {
    if (SeaBattleBoard* b = _blueBoard.Get()) b->Owner().SetActive(false);
    if (SeaBattleBoard* r = _redBoard.Get()) {
        r->Owner().SetActive(true);
        r->ShowReadyMode();
    }
}

void SeaBattleGameMgr::ShowBlueReadyMode() {
    if (SeaBattleBoard* b = _blueBoard.Get()) b->ShowReadyMode();
}

bool SeaBattleGameMgr::UserMoved() const {
    const SeaBattleBoard* r = _redBoard.Get();
    const SeaBattleBoard* b = _blueBoard.Get();
    return (r && r->UseMoved()) || (b && b->UseMoved());
}

void SeaBattleGameMgr::OnRedPlayerSave() { HandOverRoutine(Token()).Forget(); }

// Swaps the boards after a short pause. In mode Bot the blue board goes straight to its own ready
// mode; otherwise the panel is asked to show the next player's ready step, and ShowBlueReadyMode
// opens the placement. The boards are looked up after the wait, since a reference taken before it
// could be gone by then.
engine::Task<> SeaBattleGameMgr::HandOverRoutine(engine::CancellationToken token) {
    co_await engine::Delay(kHandOver, token);
    if (SeaBattleBoard* r = _redBoard.Get()) r->Owner().SetActive(false);
    SeaBattleBoard* b = _blueBoard.Get();
    if (!b) co_return;
    b->Owner().SetActive(true);
    if (IsBot()) {
        b->ShowBotReadyMode();
    } else if (SeaBattlePanel* panel = _panel.Get()) {
        panel->ShowNextPlayReadyMode();
    }
}

// Ends the placement in both modes, because _blueBoard is the computer's board in mode Bot. The
// fleets are copied out of the boards at this moment, so a ship moved later would not change the
// battle.
void SeaBattleGameMgr::OnBluePlayerSave() {
    SeaBattleBoard* r = _redBoard.Get();
    SeaBattleBoard* b = _blueBoard.Get();
    if (!r || !b) return;
    r->Owner().SetActive(true);
    b->Owner().SetActive(true);
    r->ShowGameMode();
    b->ShowGameMode();
    const SeaBattlePanel* panel = _panel.Get();
    engine::Transform* shots = bulletAnim.Get();
    if (engine::Canvas* canvas = shots && panel ? shots->Owner().GetComponent<engine::Canvas>() : nullptr) {
        // Bullets and the marker fly over the boards' ships and hit marks.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(panel->sortOrder() + kShotOrder);
    }
    _game = SeaBattleGame(SideOf(*r), SideOf(*b), IsBot(), _counts);
    // UpdateTurn flips this before using it, so false here makes red the first to fire, as a new
    // SeaBattleGame also expects.
    _redTurn = false;
    ShowSmallShips(true);
    UpdateTurn(Token()).Forget();
    if (SeaBattlePanel* panel = _panel.Get()) panel->ShowGameScoreBoard();
}

void SeaBattleGameMgr::ShowSmallShips(bool on) {
    for (const auto* list : {&redSmallShips, &blueSmallShips}) {
        for (const engine::Ref<SeaBattleSmallShip>& icon : *list) {
            if (SeaBattleSmallShip* s = icon.Get()) s->Owner().SetActive(on);
        }
    }
}

// Icon i stands for ship i of the same side. An icon without a matching ship is shown as not
// destroyed.
void SeaBattleGameMgr::UpdateAllSmallShips() {
    const SeaBattleBoard* r = _redBoard.Get();
    const SeaBattleBoard* b = _blueBoard.Get();
    for (std::size_t i = 0; i < redSmallShips.size(); ++i) {
        const SeaBattleShip* ship = r ? r->Ship(static_cast<int>(i)) : nullptr;
        if (SeaBattleSmallShip* s = redSmallShips[i].Get()) s->UpdateSelfTurn(_redTurn, ship && ship->IsShipDestroyed());
    }
    for (std::size_t i = 0; i < blueSmallShips.size(); ++i) {
        const SeaBattleShip* ship = b ? b->Ship(static_cast<int>(i)) : nullptr;
        if (SeaBattleSmallShip* s = blueSmallShips[i].Get()) s->UpdateSelfTurn(!_redTurn, ship && ship->IsShipDestroyed());
    }
}

void SeaBattleGameMgr::UpdateScores() {
    if (SeaBattlePanel* panel = _panel.Get()) panel->UpdateScore(_game.RedScore(), _game.BlueScore());
}

// Passes the turn on the screen: flips _redTurn, refreshes icons and boards, slides the shooter's
// cannon in and then opens the firing gate. The gate is closed first so that a click during the
// change cannot start a shot.
engine::Task<> SeaBattleGameMgr::UpdateTurn(engine::CancellationToken token) {
    _handlerTouch = false;
    _redTurn = !_redTurn;
    UpdateAllSmallShips();
    if (SeaBattlePanel* panel = _panel.Get()) panel->UpdateTurn(_redTurn);
    SeaBattleBoard* r = _redBoard.Get();
    SeaBattleBoard* b = _blueBoard.Get();
    if (!r || !b) co_return;
    engine::Transform* shooter = _redTurn ? redCannon.Get() : blueCannon.Get();
    ShowT(redCannon.Get(), _redTurn);
    ShowT(blueCannon.Get(), !_redTurn);
    if (_redTurn) {
        r->ShowSelfTrun();
        b->ShowOpponentTrun();
    } else {
        r->ShowOpponentTrun();
        b->ShowSelfTrun();
    }
    if (shooter) {
        const engine::Vector3 place = _redTurn ? _redCannonPlace : _blueCannonPlace;
        // Clears the aim left by this cannon's last shot: red rests at 0 degrees, blue at 180.
        shooter->SetLocalEulerAngles({0, 0, _redTurn ? 0.0f : 180.0f});
        // The slide starts outside the resting place: with a resting y of -300 red starts at -900,
        // while blue starts 600 above its own place.
        shooter->SetLocalPosition({place.x, place.y + (_redTurn ? -kCannonSlide : kCannonSlide), place.z});
        engine::DoLocalMove(*shooter, place, kTurnSeconds);
    }
    // The computer's task waits kBotDelay (1 s) and opens the gate itself. The panel turns Gaming
    // after 0.5 s here, which must come before that shot, because DoClickRedBoardItem drops it in
    // any other state.
    if (!_redTurn && IsBot()) {
        PlayBotTurn(token).Forget();
        co_await engine::Delay(kTurnSeconds, token);
    } else {
        co_await engine::Delay(kTurnSeconds, token);
        // The gate opens half way through the wait. On later turns the panel is already Gaming, so
        // a person can fire from here; on the first turn the click also has to wait for the state
        // set at the end.
        _handlerTouch = true;
        co_await engine::Delay(kTurnSeconds, token);
    }
    if (SeaBattlePanel* panel = _panel.Get()) panel->UpdateGameState(hub::GameState::Gaming);
}

// A click on blue's board is red's shot, so it counts only on red's turn.
void SeaBattleGameMgr::OnClickBlueBoardItem(engine::Transform* target, GridCell cell) {
    if (PanelState() != hub::GameState::Gaming || !_redTurn || !_handlerTouch) return;
    PlayBoomAnim(engine::Ref<engine::Transform>(target), cell, Token()).Forget();
}

// In mode Bot a person's click on red's own board is dropped here, while the computer calls
// DoClickRedBoardItem directly and so passes by this test.
void SeaBattleGameMgr::OnClickRedBoardItem(engine::Transform* target, GridCell cell) {
    if (IsBot()) return;
    DoClickRedBoardItem(target, cell);
}

void SeaBattleGameMgr::DoClickRedBoardItem(engine::Transform* target, GridCell cell) {
    if (PanelState() != hub::GameState::Gaming || _redTurn || !_handlerTouch) return;
    PlayBoomAnim(engine::Ref<engine::Transform>(target), cell, Token()).Forget();
}

// Starts the animations and returns without waiting. The first 0.1 s of the muzzle's sequence is
// empty so that the squash begins when the turn towards the target ends; three steps of 0.1 s then
// bring it back to scale 1 at 0.4 s.
void SeaBattleGameMgr::PlayCannonAnim(engine::Transform& cannon, engine::Transform* muzzle, float angle) {
    engine::DoRotate(cannon, {0, 0, angle}, kAimSeconds);
    if (!muzzle) return;
    engine::Sequence s = engine::Tweens::NewSequence();
    s.AppendInterval(0.1f);
    s.Append(engine::DoScale(*muzzle, engine::Vector3{0.5f, 1.5f, 1}, 0.1f));
    s.Append(engine::DoScale(*muzzle, engine::Vector3{1.5f, 0.5f, 1}, 0.1f));
    s.Append(engine::DoScale(*muzzle, engine::Vector3{1, 1, 1}, 0.1f));
    s.SetLink(muzzle->Owner());
}

// Plays one shot. The outcome is worked out at the start, but _game takes it over only at the
// impact, so scores and boards do not give the result away while the bullet flies. If the token is
// cancelled in between, the shot leaves _game as it was.
engine::Task<> SeaBattleGameMgr::PlayBoomAnim(engine::Ref<engine::Transform> targetRef, GridCell cell,
                                              engine::CancellationToken token) {
    _handlerTouch = false;
    _inFlight = true;
    const std::optional<SeaBattleGame::Fired> fired = _game.Fire(cell);
    engine::Transform* target = targetRef.Get();
    // Fire refuses a cell already shot, for example. Nothing has been changed in _game at this
    // point, so it is enough to reopen the gate.
    if (!fired || !target) {
        engine::log::Error("SeaBattleGameMgr: a shot at ({}, {}) was refused", cell.x, cell.y);
        _inFlight = false;
        _handlerTouch = true;
        co_return;
    }
    const bool redFired = fired->redFired;
    engine::Transform* cannon = redFired ? redCannon.Get() : blueCannon.Get();
    engine::Transform* start = redFired ? redBoomTarget.Get() : blueBoomTarget.Get();
    engine::Ref<engine::SceneObject> shot;
    if (engine::Image* b = bullet.Get()) {
        engine::SceneObject& copy = engine::Instantiate(b->Owner(), bulletAnim.Get() ? &bulletAnim->Owner() : nullptr, false);
        copy.SetActive(false);
        if (start) copy.GetTransform().SetPosition(start->Position());
        shot = copy;
        // Also kept in the member so that InitGame can remove the bullet if this task is
        // cancelled.
        _shot = copy;
    }
    // Copied now, so the steps after the waits do not depend on the target still existing.
    const engine::Vector3 aim = target->Position();
    if (cannon) {
        const engine::Vector3 from = cannon->Position();
        // atan2 measures from the positive x axis, while a cannon at rotation 0 points up, hence
        // the 90 taken off. A target straight above gives 90 - 90 = 0, and one directly to the
        // right gives 0 - 90 = -90.
        const float angle = std::atan2(aim.y - from.y, aim.x - from.x) * 180.0f / std::numbers::pi_v<float> - 90;
        PlayCannonAnim(*cannon, redFired ? redBoom.Get() : blueBoom.Get(), angle);
    }
    co_await engine::Delay(kBeforeSound, token);
    PlaySound(hub::Constants::SoundSeaBattleHintCannon);
    co_await engine::Delay(kAfterSound, token);
    if (engine::SceneObject* s = shot.Get()) {
        s->SetActive(true);
        engine::Transform& t = s->GetTransform();
        t.SetLocalScale({0.5f, 0.5f, 1});
        engine::Sequence seq = engine::Tweens::NewSequence();
        // Growing for 0.5 s and shrinking for 0.6 s fills the flight of 1.1 s; changing
        // kFlightSeconds means changing these two as well.
        seq.Append(engine::DoScale(t, 1, 0.5f));
        seq.Append(engine::DoScale(t, 0.5f, 0.6f));
        seq.SetLink(*s);
        engine::DoMove(t, aim, kFlightSeconds);
    }
    if (engine::Transform* m = mark.Get()) {
        m->Owner().SetActive(true);
        m->SetPosition(aim);
        // The shrink below left the marker at scale 0 after the previous shot, so it is set back
        // first. The shrink starts after 1 s and takes 0.1 s, ending as the bullet lands.
        m->SetLocalScale({1, 1, 1});
        engine::DoScale(*m, 0, 0.1f).SetDelay(1);
    }
    co_await engine::Delay(kFlightSeconds, token);
    if (engine::Transform* shake = boardContent.Get()) {
        // The previous shake is ended first, so that two shakes never pull at the same transform.
        engine::Tweens::KillTweensOf(shake, true);
        engine::DoShakePosition(*shake, 0.5f, engine::Vector3{5, 5, 0}, 10, 90, false, true);
    }
    // Must come before the board opens the cell: UpdateScores, which the ship-smashed handlers
    // also call, reads the scores from _game.
    _game = fired->next;
    SeaBattleBoard* board = redFired ? _blueBoard.Get() : _redBoard.Get();
    if (board) board->OpenBoardItem(cell);
    PlaySound(fired->shot.hit ? hub::Constants::SoundSeaBattleHintShip : hub::Constants::SoundSeaBattleHintWater);
    if (fired->shot.hit) hub::VibrateHelper::Vibrate();
    if (engine::SceneObject* s = shot.Get()) engine::Destroy(s);
    UpdateScores();
    if (engine::Transform* m = mark.Get()) m->Owner().SetActive(false);
    co_await engine::Delay(kAfterImpact, token);
    _inFlight = false;
    if (!_game.IsOver()) {
        // A hit keeps the turn, so _redTurn stays and UpdateTurn is not called; the computer needs
        // a new PlayBotTurn for its next shot. On a miss UpdateTurn flips _redTurn, matching the
        // flip Fire already made in _game.
        if (fired->shot.hit) {
            _handlerTouch = true;
            if (IsBot() && !_redTurn) PlayBotTurn(token).Forget();
        } else {
            UpdateTurn(token).Forget();
        }
        co_return;
    }
    ShowT(redCannon.Get(), false);
    ShowT(blueCannon.Get(), false);
    const bool win = _game.RedWins();
    SeaBattleBoard* r = _redBoard.Get();
    SeaBattleBoard* b = _blueBoard.Get();
    // The winner's board shows its remaining ships and the loser's plays the animation, blue's
    // board first and red's after kEndFirst. The gate stays closed along this path, so no further
    // shot can start.
    if (b) win ? b->PlayOpponentSucceedAnim() : b->ShowAllShips();
    co_await engine::Delay(kEndFirst, token);
    if (r) win ? r->ShowAllShips() : r->PlayOpponentSucceedAnim();
    co_await engine::Delay(kEndSecond, token);
    if (SeaBattlePanel* panel = _panel.Get()) panel->GameOver(win);
}

// Chooses a cell on red's board after a pause and sends it through the same path as a person's
// click. It ends quietly if the board or the panel is gone after the wait.
engine::Task<> SeaBattleGameMgr::PlayBotTurn(engine::CancellationToken token) {
    co_await engine::Delay(kBotDelay, token);
    SeaBattleBoard* r = _redBoard.Get();
    const SeaBattlePanel* panel = _panel.Get();
    if (!r || !panel) co_return;
    const GridCell cell = GetBotNextItemPoint(panel->difficulty, r->GetBoardMap(), _game.ShotCounts().blue,
                                              _game.LastPoint(), Draw());
    engine::Transform* target = r->GetGridItemTransform(cell);
    // DoClickRedBoardItem tests this gate, which UpdateTurn leaves closed on the computer's turn.
    _handlerTouch = true;
    DoClickRedBoardItem(target, cell);
}

// Marks the icon as destroyed at once instead of at the next turn change. The range test covers a
// layout with fewer icons than ships.
void SeaBattleGameMgr::OnRedShipSmashed(int index) {
    if (index >= 0 && index < static_cast<int>(redSmallShips.size())) {
        if (SeaBattleSmallShip* s = redSmallShips[static_cast<std::size_t>(index)].Get()) {
            s->UpdateSelfTurn(false, true);
            s->PlayDestroyAnim();
        }
    }
    UpdateScores();
}

void SeaBattleGameMgr::OnBlueShipSmashed(int index) {
    if (index >= 0 && index < static_cast<int>(blueSmallShips.size())) {
        if (SeaBattleSmallShip* s = blueSmallShips[static_cast<std::size_t>(index)].Get()) {
            s->UpdateSelfTurn(false, true);
            s->PlayDestroyAnim();
        }
    }
    UpdateScores();
}

}  // namespace games::seabattle
