// The knife duel's rules: the preset patterns per difficulty, the spin's cycle at a fixed frame
// time and at a very low frame rate, throws and landings of both sides through a stump to the end
// at 20, and the computer's plans and pauses.
#include "games/arcade/knife/knife_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/games/scripted_random_draw.h"

namespace games::knife::test {
namespace {

using hub::GameDifficulty;
using hub::GameModel;
using Angles = std::vector<float>;

TEST(KnifeRulesTest, EachDifficultyDrawsFromItsPatterns) {
    struct Case {
        GameDifficulty difficulty;
        std::vector<Angles> patterns;
    };
    const Angles t1{}, t2{90, 270}, t3{45, 135, 225, 315}, t4{70, 105, 250, 285}, t5{45, 90, 135, 225, 270, 315};
    const Case cases[] = {
        {GameDifficulty::Easy, {t1, t2}},
        {GameDifficulty::Medium, {t1, t2, t4}},
        {GameDifficulty::Hard, {t1, t2, t3, t4, t5}},
        {GameDifficulty::None, {t1, t2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        const int n = static_cast<int>(c.patterns.size());
        for (int i = 0; i < n; ++i) {
            ScriptedRandomDraw draw({}, {i});
            EXPECT_EQ(KnifeHelper::GetKnifeStump(c.difficulty, draw), c.patterns[static_cast<std::size_t>(i)]);
            EXPECT_EQ(draw.Calls(), std::vector<std::string>{"Range(0," + std::to_string(n) + ")"});
        }
    }
}

TEST(KnifeRulesTest, AFriendGameUsesTheHardPatternsWhateverTheDifficulty) {
    EXPECT_EQ(PatternDifficulty(GameModel::Friend, GameDifficulty::Easy), GameDifficulty::Hard);
    EXPECT_EQ(PatternDifficulty(GameModel::Bot, GameDifficulty::Easy), GameDifficulty::Easy);
    EXPECT_EQ(PatternDifficulty(GameModel::Bot, GameDifficulty::Medium), GameDifficulty::Medium);
}

TEST(KnifeRulesTest, TheSpinStartsAtCruiseSpeedInTheDrawnDirection) {
    for (const auto& [index, speed] : {std::pair{0, 120.0f}, std::pair{1, -120.0f}}) {
        ScriptedRandomDraw draw({}, {index});
        KnifeSpin spin;
        EXPECT_EQ(spin.Step(0.1f), 0) << "a stump turns only once started";
        spin.Start(draw);
        EXPECT_TRUE(spin.Rotating());
        EXPECT_EQ(spin.Speed(), speed);
        EXPECT_EQ(spin.Reversing(), index == 1);
        EXPECT_FLOAT_EQ(spin.Step(0.5f), speed / 2);
        EXPECT_EQ(spin.Speed(), speed) << "cruise holds the speed";
        spin.Stop();
        EXPECT_EQ(spin.Step(0.5f), 0);
    }
}

TEST(KnifeRulesTest, AtAFixedFrameTimeTheSpinCruisesSlowsAfter540DegreesAndReverses) {
    constexpr float dt = 1.0f / 32;  // 32 frames a second, exact in binary
    KnifeSpin spin;
    spin.Start(false);
    float turned = 0;
    int frames = 0;
    while (spin.Speed() == 120.0f && frames < 1000) turned += spin.Step(dt), ++frames;
    // 540 degrees at 3.75 a frame take 144 frames; the frame that reaches 540 already slows down.
    EXPECT_EQ(frames, 144);
    EXPECT_EQ(turned, 540.0f);
    EXPECT_EQ(spin.Speed(), 117.0f);
    // 117 down to 0 by 3 a frame: 39 more frames, then the one that stops and turns round.
    for (int i = 0; i < 39; ++i) spin.Step(dt);
    EXPECT_EQ(spin.Speed(), 0.0f);
    EXPECT_FALSE(spin.Reversing());
    spin.Step(dt);
    EXPECT_EQ(spin.Speed(), 0.0f);
    EXPECT_EQ(spin.Angle(), 0.0f);
    EXPECT_TRUE(spin.Reversing());
    // Then it speeds up by 5 a frame the negative way to -120 and holds there.
    spin.Step(dt);
    EXPECT_EQ(spin.Speed(), -5.0f);
    for (int i = 0; i < 30; ++i) spin.Step(dt);
    EXPECT_EQ(spin.Speed(), -120.0f);
    EXPECT_LT(spin.Step(dt), 0);
}

TEST(KnifeRulesTest, AtAVeryLowFrameRateTheSpinSlowsDownBeforeReachingCruiseSpeed) {
    constexpr float dt = 1.0f;  // one frame a second
    KnifeSpin spin;
    spin.Start(true);
    // -120 a frame: the fifth frame reaches 600 degrees and slows down towards 0.
    for (int i = 0; i < 4; ++i) spin.Step(dt);
    EXPECT_EQ(spin.Speed(), -120.0f);
    spin.Step(dt);
    EXPECT_EQ(spin.Speed(), -117.0f);
    for (int i = 0; i < 39; ++i) spin.Step(dt);
    EXPECT_EQ(spin.Speed(), 0.0f);
    spin.Step(dt);
    EXPECT_FALSE(spin.Reversing());
    // Speeding up the positive way by 5 a frame: 0 + 5 + 10 + ... reaches 540 degrees in the 16th
    // frame at 75 a second, so it slows before cruise speed, by 3 a frame until it reaches 0.
    float peak = 0;
    int frames = 0;
    while (spin.Angle() < 540 && frames < 100) spin.Step(dt), peak = std::max(peak, spin.Speed()), ++frames;
    EXPECT_LT(peak, 120.0f);
    EXPECT_EQ(peak, 75.0f);
    float last = spin.Speed();
    while (!spin.Reversing() && frames < 200) {
        last = spin.Speed();
        spin.Step(dt), ++frames;
    }
    EXPECT_TRUE(spin.Reversing());
    EXPECT_LE(last, 0.0f) << "it turns round once the speed reached or passed 0";
    EXPECT_EQ(spin.Speed(), 0.0f);
}

TEST(KnifeRulesTest, AThrowNeedsGamingAReadyKnifeAndKnivesLeft) {
    KnifeDuel duel;
    duel.ResetKnives();
    EXPECT_FALSE(duel.Throw(true, true).thrown) << "the knife is not in place yet";
    duel.SetReady(true, true);
    EXPECT_FALSE(duel.Throw(true, false).thrown) << "not while the page is not Gaming";
    const KnifeThrow first = duel.Throw(true, true);
    EXPECT_TRUE(first.thrown);
    EXPECT_TRUE(first.nextKnife);
    EXPECT_FALSE(duel.Ready(true));
    EXPECT_FALSE(duel.Throw(true, true).thrown) << "not again before the next knife is in place";
    EXPECT_EQ(duel.Count(true), 7) << "the count falls when the knife lands";
    // The seventh knife makes no next one.
    for (int i = 0; i < 6; ++i) duel.Land(true, false);
    duel.SetReady(true, true);
    const KnifeThrow last = duel.Throw(true, true);
    EXPECT_TRUE(last.thrown);
    EXPECT_FALSE(last.nextKnife);
    duel.Land(true, false);
    duel.SetReady(true, true);
    EXPECT_FALSE(duel.Throw(true, true).thrown) << "no knives left";
}

TEST(KnifeRulesTest, LandingsMarkDotsSixDownToZeroScoreHitsAndAskForTheExchange) {
    KnifeDuel duel;
    duel.ResetKnives();
    struct Step {
        bool isRed, hit;
        int dot;
        bool exchange;
    };
    const Step steps[] = {{true, true, 6, false},  {false, false, 6, false}, {true, false, 5, false},
                          {true, true, 4, false},  {true, true, 3, false},   {true, true, 2, false},
                          {true, true, 1, false},  {true, true, 0, false},   {false, true, 5, false},
                          {false, true, 4, false}, {false, true, 3, false},  {false, true, 2, false},
                          {false, true, 1, false}, {false, true, 0, true}};
    for (const Step& s : steps) {
        const KnifeLanding landing = duel.Land(s.isRed, s.hit);
        EXPECT_EQ(landing.dot, s.dot);
        EXPECT_EQ(landing.scored, s.hit);
        EXPECT_FALSE(landing.ended);
        EXPECT_EQ(landing.exchange, s.exchange);
    }
    EXPECT_EQ(duel.RedScore(), 6);
    EXPECT_EQ(duel.BlueScore(), 6);
    EXPECT_EQ(duel.Land(true, false).dot, -1) << "a count below 0 marks no dot";
    duel.ResetKnives();
    EXPECT_EQ(duel.Count(true), 7);
    EXPECT_EQ(duel.Count(false), 7);
    EXPECT_EQ(duel.RedScore(), 6) << "scores run on across stumps";
}

// Brings both sides to the given scores through hits on fresh stumps.
KnifeDuel DuelAt(int red, int blue) {
    KnifeDuel duel;
    for (auto [isRed, score] : {std::pair{true, red}, std::pair{false, blue}}) {
        for (int i = 0; i < score; ++i) {
            if (duel.Count(isRed) == 0) duel.ResetKnives();
            duel.Land(isRed, true);
        }
        duel.ResetKnives();
    }
    return duel;
}

TEST(KnifeRulesTest, TheFirstSideToTwentyEndsTheGameOnceAndLaterKnivesStillScore) {
    struct Case {
        const char* name;
        int red, blue;          // before the two knives in flight land
        bool firstRed;          // the side whose knife lands first (a hit)
        bool secondHit;         // the other side's knife
        int finalRed, finalBlue;
        bool redWins;
    };
    const Case cases[] = {
        {"red reaches 20", 19, 18, true, false, 20, 18, true},
        {"blue reaches 20", 19, 19, false, false, 19, 20, false},
        {"both reach 20 from 19-19: red's loss", 19, 19, true, true, 20, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KnifeDuel duel = DuelAt(c.red, c.blue);
        EXPECT_FALSE(duel.Ended());
        const KnifeLanding first = duel.Land(c.firstRed, true);
        EXPECT_TRUE(first.ended);
        EXPECT_TRUE(duel.Ended());
        const KnifeLanding second = duel.Land(!c.firstRed, c.secondHit);
        EXPECT_EQ(second.scored, c.secondHit) << "a knife in flight still scores";
        EXPECT_FALSE(second.ended) << "the end is reported once";
        EXPECT_EQ(duel.RedScore(), c.finalRed);
        EXPECT_EQ(duel.BlueScore(), c.finalBlue);
        EXPECT_EQ(duel.RedWins(), c.redWins);
    }
}

TEST(KnifeRulesTest, TheComputerAlwaysHitsAnEmptyStumpAndAimsWorseWithMoreKnives) {
    struct Case {
        int count;
        float base, value;
        bool hit;
        bool draws;
    };
    const Case cases[] = {
        {0, 0.7f, 0, true, false},        // an empty stump: a hit, no draw
        {-2, 0.7f, 0.779f, true, true},   // two presets: 0.78 on Easy
        {-2, 0.7f, 0.781f, false, true},
        {3, 0.9f, 0.779f, true, true},    // three knives on Hard: 0.78
        {3, 0.9f, 0.781f, false, true},
        {-6, 0.9f, 1.0f, true, true},     // 1.14: every draw hits
        {1, 0.85f, 0.81f, false, true},   // Medium, one knife: 0.81
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ScriptedRandomDraw draw({c.value}, {});
        EXPECT_EQ(PlanBotHit(c.count, c.base, draw), c.hit);
        EXPECT_EQ(draw.Calls().size(), c.draws ? 1u : 0u);
    }
    EXPECT_FLOAT_EQ(BotBaseAccuracy(GameDifficulty::Easy), 0.7f);
    EXPECT_FLOAT_EQ(BotBaseAccuracy(GameDifficulty::Medium), 0.85f);
    EXPECT_FLOAT_EQ(BotBaseAccuracy(GameDifficulty::Hard), 0.9f);
    EXPECT_FLOAT_EQ(BotBaseAccuracy(GameDifficulty::None), 0.7f);
}

TEST(KnifeRulesTest, TheComputerPausesFrom500To999Milliseconds) {
    ScriptedRandomDraw draw({}, {500, 999});
    EXPECT_EQ(DrawBotPause(draw), 500);
    EXPECT_EQ(DrawBotPause(draw), 999);
    EXPECT_EQ(draw.Calls(), (std::vector<std::string>{"Range(500,1000)", "Range(500,1000)"}));
}

TEST(KnifeRulesTest, AFriendTouchAboveHalfHeightThrowsBlueAndAtHalfHeightRed) {
    EXPECT_FALSE(TouchThrowsRed(GameModel::Friend, 961, 1920));
    EXPECT_TRUE(TouchThrowsRed(GameModel::Friend, 960, 1920));
    EXPECT_TRUE(TouchThrowsRed(GameModel::Friend, 0, 1920));
    EXPECT_TRUE(TouchThrowsRed(GameModel::Bot, 1900, 1920)) << "against the computer every touch is red's";
}

}  // namespace
}  // namespace games::knife::test
