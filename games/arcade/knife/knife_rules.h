#pragma once
// The knife duel's rules as values, free of the engine: the preset knife patterns of a stump, the
// stump's spin, the two sides' knives and scores with the outcome of every landed knife, and the
// computer's plan and pauses. The board keeps one KnifeDuel and one KnifeSpin per stump, and asks
// the physics world only where a knife strikes (bare wood or a stuck knife).
//
// Angles are degrees, counter-clockwise from the right (90 at the top); times are seconds of
// scaled time, except the computer's pauses (milliseconds of wall-clock time).

#include <cstdint>
#include <vector>

#include "games/common/random_draw.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace games::knife {

inline constexpr int KnivesPerSide = 7;
inline constexpr int WinningScore = 20;
inline constexpr float CruiseSpeed = 120;     // degrees per second
inline constexpr float ReversalAngle = 540;   // degrees turned before slowing down
inline constexpr float SlowDownStep = 3;      // speed change per frame while slowing down
inline constexpr float SpeedUpStep = 5;       // speed change per frame while speeding up
inline constexpr float AccuracyPerKnife = 0.04f;
inline constexpr int MinBotPauseMillis = 500;
inline constexpr int MaxBotPauseMillis = 999;

// The preset knives a stump carries from the start.
struct KnifeHelper {
    KnifeHelper() = delete;

    static std::vector<float> KnifeStumpType1() { return {}; }
    static std::vector<float> KnifeStumpType2() { return {90, 270}; }
    static std::vector<float> KnifeStumpType3() { return {45, 135, 225, 315}; }
    static std::vector<float> KnifeStumpType4() { return {70, 105, 250, 285}; }
    static std::vector<float> KnifeStumpType5() { return {45, 90, 135, 225, 270, 315}; }

    // Types 1 and 2, for Hard also 3, 4 and 5, for Medium also 4; one of them by Range(0, count).
    static std::vector<float> GetKnifeStump(hub::GameDifficulty difficulty, RandomDraw& draw);
};

// A stump's spin: cruise one way at 120 degrees/s until 540 degrees are turned (counting the
// speed-up), slow down by 3 a frame to a stop, then speed up by 5 a frame the other way. The steps
// are per frame, so the phases' lengths follow the frame rate.
class KnifeSpin {
public:
    // Spinning from full speed: the negative way when `reverse`.
    void Start(bool reverse);
    // Spinning by Range(0, 2): 1 the negative way, 0 the positive way.
    void Start(RandomDraw& draw) { Start(draw.Range(0, 2) == 1); }
    void Stop() { _rotating = false; }

    // One frame of `seconds`: the signed degrees to turn the stump now (0 when not spinning).
    float Step(float seconds);

    bool Rotating() const { return _rotating; }
    float Speed() const { return _speed; }
    float Angle() const { return _angle; }
    bool Reversing() const { return _reversing; }

private:
    float _speed = 0;
    float _angle = 0;
    bool _reversing = false;
    bool _rotating = false;
};

// What one landed knife did.
struct KnifeLanding {
    int dot = -1;             // the side's dot to mark (the new count), or -1 when none is left
    bool scored = false;      // it stuck: the side's score went up
    bool ended = false;       // this knife brought a side to 20 first: the game ends
    bool exchange = false;    // both sides have used every knife: the next stump comes
};

// What the throw of a side's waiting knife did.
struct KnifeThrow {
    bool thrown = false;      // the knife flies
    bool nextKnife = false;   // the side has knives left: make its next waiting knife
};

// The two sides of one game: scores, knives left for the stump in play and whether each side's
// waiting knife may be thrown. A side's count falls when its knife lands, not when it is thrown,
// so exactly 7 knives a side reach each stump. The first knife that brings a side to exactly 20
// ends the game; knives still in flight then land and score, but end nothing again.
class KnifeDuel {
public:
    int RedScore() const { return _red.score; }
    int BlueScore() const { return _blue.score; }
    int Count(bool isRed) const { return Side(isRed).count; }
    bool Ready(bool isRed) const { return Side(isRed).ready; }
    bool Ended() const { return _ended; }
    // The result as read when the end is reported: red wins only with more points (20-20 loses).
    bool RedWins() const { return _red.score > _blue.score; }

    // A fresh stump: 7 knives a side; the waiting knives are not ready yet.
    void ResetKnives();
    // A side's waiting knife may be thrown (or may not).
    void SetReady(bool isRed, bool ready) { Side(isRed).ready = ready; }
    // Throws the side's knife when it has knives and its knife is ready; `gaming` is the page's
    // state. The ready flag clears until the next knife is in place.
    KnifeThrow Throw(bool isRed, bool gaming);
    // A side's knife has landed: stuck (`hit`) or bounced.
    KnifeLanding Land(bool isRed, bool hit);

private:
    struct SideState {
        int score = 0;
        int count = KnivesPerSide;
        bool ready = false;
    };
    SideState& Side(bool isRed) { return isRed ? _red : _blue; }
    const SideState& Side(bool isRed) const { return isRed ? _red : _blue; }

    SideState _red;
    SideState _blue;
    bool _ended = false;
};

// The computer's base accuracy: Easy 0.7, Medium 0.85, Hard 0.9, anything else 0.7.
float BotBaseAccuracy(hub::GameDifficulty difficulty);
// The computer's plan for its next throw (true: hit) on a stump whose knife count (thrown knives
// stuck minus presets) is `knifeCount`: a hit on an empty stump (no draw), else Value() below
// base - 0.04 x count (more than the base with presets, and possibly above 1).
bool PlanBotHit(int knifeCount, float baseAccuracy, RandomDraw& draw);
// The computer's pause before its next throw: 500 to 999 ms.
std::int64_t DrawBotPause(RandomDraw& draw);
// The presets' difficulty: the page's against the computer, Hard against a friend.
hub::GameDifficulty PatternDifficulty(hub::GameModel model, hub::GameDifficulty difficulty);
// The side a touch throws: red against the computer; in a friend game blue above half the
// screen's height (y counted from the bottom), red at or below it.
bool TouchThrowsRed(hub::GameModel model, float screenY, float screenHeight);

}  // namespace games::knife
