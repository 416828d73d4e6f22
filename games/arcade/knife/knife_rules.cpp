/*
 * Settles the knife duel's rules from plain values, with each random choice taken from the draw
 * passed in. A knife passes through KnifeDuel in two steps: Throw clears the side's ready flag,
 * and Land later lowers the count, adds the score and reports what follows. KnifeSpin is advanced
 * once a frame and returns the turn to apply. The free functions hold no state.
 */
#include "games/arcade/knife/knife_rules.h"

namespace games::knife {

std::vector<float> KnifeHelper::GetKnifeStump(hub::GameDifficulty difficulty, RandomDraw& draw) {
    std::vector<std::vector<float>> candidates{KnifeStumpType1(), KnifeStumpType2()};
    if (difficulty == hub::GameDifficulty::Hard) {
        candidates.push_back(KnifeStumpType3());
        candidates.push_back(KnifeStumpType4());
        candidates.push_back(KnifeStumpType5());
    } else if (difficulty == hub::GameDifficulty::Medium) {
        candidates.push_back(KnifeStumpType4());
    }
    // The upper bound is exclusive, so the draw picks among 2 patterns for Easy, 3 for Medium and
    // 5 for Hard.
    return candidates[static_cast<std::size_t>(draw.Range(0, static_cast<int>(candidates.size())))];
}

void KnifeSpin::Start(bool reverse) {
    _angle = 0;
    _reversing = reverse;
    _speed = reverse ? -CruiseSpeed : CruiseSpeed;
    _rotating = true;
}

float KnifeSpin::Step(float seconds) {
    if (!_rotating) return 0;
    const float turn = _speed * seconds;
    // Adds the size of the turn, so the angle grows in both directions. From 120 the slow-down
    // takes 40 frames to reach 0, and the frame after that flips the direction and restarts the
    // angle.
    _angle += turn < 0 ? -turn : turn;
    if (_angle >= ReversalAngle) {
        if (!_reversing) {
            if (_speed <= 0) {
                _speed = 0, _angle = 0, _reversing = true;
            } else {
                _speed -= SlowDownStep;
            }
        } else if (_speed >= 0) {
            _speed = 0, _angle = 0, _reversing = false;
        } else {
            _speed += SlowDownStep;
        }
    } else if (!_reversing) {
        _speed = _speed >= CruiseSpeed ? CruiseSpeed : _speed + SpeedUpStep;
    } else {
        _speed = _speed <= -CruiseSpeed ? -CruiseSpeed : _speed - SpeedUpStep;
    }
    return turn;
}

void KnifeDuel::ResetKnives() {
    for (SideState* side : {&_red, &_blue}) {
        side->count = KnivesPerSide;
        side->ready = false;
    }
}

KnifeThrow KnifeDuel::Throw(bool isRed, bool gaming) {
    SideState& side = Side(isRed);
    if (!gaming || !side.ready || side.count <= 0) return {};
    side.ready = false;
    // The count falls only in Land, so it still includes the knife leaving now; at 1 nothing
    // follows it.
    return {true, side.count > 1};
}

KnifeLanding KnifeDuel::Land(bool isRed, bool hit) {
    SideState& side = Side(isRed);
    KnifeLanding landing;
    side.count -= 1;
    if (side.count >= 0) landing.dot = side.count;
    if (hit) {
        side.score += 1;
        landing.scored = true;
        // A side resting at 20 would match again on the other side's next hit, so _ended keeps the
        // end to one report.
        if (!_ended && (_red.score == WinningScore || _blue.score == WinningScore)) {
            _ended = true;
            landing.ended = true;
        }
    }
    landing.exchange = _red.count == 0 && _blue.count == 0;
    return landing;
}

float BotBaseAccuracy(hub::GameDifficulty difficulty) {
    switch (difficulty) {
        case hub::GameDifficulty::Medium: return 0.85f;
        case hub::GameDifficulty::Hard: return 0.9f;
        default: return 0.7f;
    }
}

bool PlanBotHit(int knifeCount, float baseAccuracy, RandomDraw& draw) {
    if (knifeCount == 0) return true;
    // With base 0.9 and 5 knives the limit is 0.7; with a count of -2 it rises to 0.98.
    return draw.Value() < baseAccuracy - AccuracyPerKnife * static_cast<float>(knifeCount);
}

std::int64_t DrawBotPause(RandomDraw& draw) { return draw.Range(MinBotPauseMillis, MaxBotPauseMillis + 1); }

hub::GameDifficulty PatternDifficulty(hub::GameModel model, hub::GameDifficulty difficulty) {
    return model == hub::GameModel::Friend ? hub::GameDifficulty::Hard : difficulty;
}

bool TouchThrowsRed(hub::GameModel model, float screenY, float screenHeight) {
    if (model == hub::GameModel::Bot) return true;
    return !(screenY > screenHeight / 2);
}

}  // namespace games::knife
