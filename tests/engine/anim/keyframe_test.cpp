/*
 * Checks how keyframes are evaluated and how clips are stored as JSON, with no scene or runtime.
 * One test samples small key lists through EvaluateKeys in the three interpolation modes and
 * outside the range of the keys. The other writes a clip with FieldCodec, reads it into a fresh
 * one and compares, then feeds in malformed values that have to throw.
 */
#include "engine/anim/keyframe.h"

#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"

using namespace engine;

namespace {

Keyframe Key(float t, float v) { return {t, {v, v, v, v}}; }
// One number fills all four components, so a test can look at x alone. Keys made without tangents
// leave them unset.
Keyframe Key(float t, float v, float in, float out) {
    return {t, {v, v, v, v}, Vector4{in, in, in, in}, Vector4{out, out, out, out}};
}

TEST(Keyframes, InterpolationModesBetweenAndBeyondTheKeys) {
    const std::vector<Keyframe> ramp{Key(0, 0), Key(1, 10), Key(2, 0)};
    struct Case {
        Interpolation mode;
        float time;
        float expected;
    };
    // Times outside the keys give the nearest end key. Step keeps the last key reached: 0 at 0.99,
    // 10 from exactly 1. The last case is smoothstep at a quarter: 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625, times the rise of 10.
    const Case cases[] = {
        {Interpolation::Linear, -1, 0},   {Interpolation::Linear, 0.25f, 2.5f}, {Interpolation::Linear, 1.5f, 5},
        {Interpolation::Linear, 9, 0},    {Interpolation::Step, 0.99f, 0},      {Interpolation::Step, 1, 10},
        {Interpolation::Step, 1.5f, 10},  {Interpolation::Curve, 1, 10},
        // Smooth tangents: flat at the ends and at the peak (its neighbours are level), so the
        // first half is a smoothstep.
        {Interpolation::Curve, 0.5f, 5}, {Interpolation::Curve, 0.25f, 10 * 0.15625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EvaluateKeys(ramp, c.mode, c.time).x, c.expected, 1e-4)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
    // Tangents equal to the slope make the curve a straight line.
    const std::vector<Keyframe> line{Key(0, 0, 4, 4), Key(2, 8, 4, 4)};
    EXPECT_NEAR(EvaluateKeys(line, Interpolation::Curve, 0.5f).x, 2, 1e-4);
    // No keys at all gives zero instead of failing.
    EXPECT_EQ(EvaluateKeys({}, Interpolation::Linear, 1).x, 0);
}

TEST(Keyframes, ClipsRoundTripThroughTheirFieldTablesAndRejectBadKeys) {
    AnimationClip clip;
    clip.name = "Pulse";
    clip.loop = true;
    // The later key is passed first, so the index checks below also prove the sorting. Only the
    // key at 0 has tangents.
    clip.Track("a/b", "color", {{0.5f, {1, 0.5f, 0, 1}}, Key(0, 1, 0, 2)}, Interpolation::Curve);
    nlohmann::json j;
    FieldCodec<AnimationClip>::Write(clip, j, nullptr);
    EXPECT_EQ(j["tracks"][0]["interpolation"], "curve");
    EXPECT_EQ(j["tracks"][0]["keys"][0]["t"], 0);  // sorted by time
    AnimationClip back;
    FieldCodec<AnimationClip>::Read(back, j, nullptr);
    ASSERT_EQ(back.tracks.size(), 1u);
    EXPECT_TRUE(back.loop);
    EXPECT_EQ(back.tracks[0].path, "a/b");
    ASSERT_EQ(back.tracks[0].keys.size(), 2u);
    EXPECT_EQ(back.tracks[0].keys[1].value, (Vector4{1, 0.5f, 0, 1}));
    EXPECT_EQ(back.tracks[0].keys[0].outTangent->x, 2);
    EXPECT_FALSE(back.tracks[0].keys[1].inTangent.has_value());
    EXPECT_FLOAT_EQ(back.Length(), 0.5f);

    Keyframe k;
    FieldCodec<Keyframe>::Read(k, nlohmann::json::parse(R"([0.2, "#FF000080"])"), nullptr);
    // The last hex pair is alpha and lands in w: 0x80 is 128 of 255.
    EXPECT_NEAR(k.value.w, 128 / 255.0f, 1e-6);
    // In turn: no value in array form, no value in object form, five components, an unknown colour
    // word, and a time given as text.
    for (const char* bad : {R"([1])", R"({"t": 1})", R"([0, [1, 2, 3, 4, 5]])", R"([0, "pink"])", R"(["0", 1])"}) {
        EXPECT_ANY_THROW(FieldCodec<Keyframe>::Read(k, nlohmann::json::parse(bad), nullptr)) << bad;
    }
    Interpolation mode = Interpolation::Linear;
    EXPECT_ANY_THROW(FieldCodec<Interpolation>::Read(mode, nlohmann::json("bouncy"), nullptr));
}

}  // namespace
