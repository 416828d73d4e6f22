/*
 * Checks the easing function by value: table rows are compared at five inner points, and the two
 * ends are tested apart from them. A second test passes extra shape arguments to the back and
 * elastic curves and runs a caller's own function through EaseCurve. No Runtime or tween is
 * created, so a failure here points at the curve maths and not at frame timing.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/tween/ease.h"

using namespace engine;

namespace {

// One row of the table. values[i] is compared with the curve at ts[i] in the test below, so both
// arrays must keep the same length and order.
struct EaseCase {
    Ease ease;
    std::array<double, 5> values;  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Sampled from Penner's equations in their original (t, b, c, d) form, on a 2 s tween of 0 to 1.
const std::vector<EaseCase> kPenner = {
    {Ease::Linear, {0.1, 0.25, 0.5, 0.75, 0.9}},
    {Ease::InSine, {0.0123116594, 0.0761204675, 0.292893219, 0.617316568, 0.843565535}},
    {Ease::OutSine, {0.156434465, 0.382683432, 0.707106781, 0.923879533, 0.987688341}},
    {Ease::InOutSine, {0.0244717419, 0.146446609, 0.5, 0.853553391, 0.975528258}},
    {Ease::InQuad, {0.01, 0.0625, 0.25, 0.5625, 0.81}},
    {Ease::OutQuad, {0.19, 0.4375, 0.75, 0.9375, 0.99}},
    {Ease::InOutQuad, {0.02, 0.125, 0.5, 0.875, 0.98}},
    {Ease::InCubic, {0.001, 0.015625, 0.125, 0.421875, 0.729}},
    {Ease::OutCubic, {0.271, 0.578125, 0.875, 0.984375, 0.999}},
    {Ease::InOutCubic, {0.004, 0.0625, 0.5, 0.9375, 0.996}},
    {Ease::InQuart, {0.0001, 0.00390625, 0.0625, 0.31640625, 0.6561}},
    {Ease::OutQuart, {0.3439, 0.68359375, 0.9375, 0.99609375, 0.9999}},
    {Ease::InOutQuart, {0.0008, 0.03125, 0.5, 0.96875, 0.9992}},
    {Ease::InQuint, {1e-05, 0.0009765625, 0.03125, 0.237304688, 0.59049}},
    {Ease::OutQuint, {0.40951, 0.762695312, 0.96875, 0.999023438, 0.99999}},
    {Ease::InOutQuint, {0.00016, 0.015625, 0.5, 0.984375, 0.99984}},
    {Ease::InExpo, {0.001953125, 0.00552427173, 0.03125, 0.176776695, 0.5}},
    {Ease::OutExpo, {0.5, 0.823223305, 0.96875, 0.994475728, 0.998046875}},
    {Ease::InOutExpo, {0.001953125, 0.015625, 0.5, 0.984375, 0.998046875}},
    {Ease::InCirc, {0.00501256289, 0.0317541634, 0.133974596, 0.338562172, 0.564110106}},
    {Ease::OutCirc, {0.435889894, 0.661437828, 0.866025404, 0.968245837, 0.994987437}},
    {Ease::InOutCirc, {0.0101020514, 0.0669872981, 0.5, 0.933012702, 0.989897949}},
    {Ease::InElastic, {0.001953125, -0.00552427173, -0.015625, 0.0883883476, -0.25}},
    {Ease::OutElastic, {1.25, 0.911611652, 1.015625, 1.00552427, 0.998046875}},
    {Ease::InOutElastic, {0.000339156597, 0.0119694444, 0.5, 0.988030556, 0.999660843}},
    {Ease::InBack, {-0.01431422, -0.0641365625, -0.0876975, 0.182590312, 0.59117202}},
    {Ease::OutBack, {0.40882798, 0.817409688, 1.0876975, 1.06413656, 1.01431422}},
    {Ease::InOutBack, {-0.037518552, -0.0996818437, 0.5, 1.09968184, 1.03751855}},
    {Ease::InBounce, {0.011875, 0.02734375, 0.234375, 0.52734375, 0.924375}},
    {Ease::OutBounce, {0.075625, 0.47265625, 0.765625, 0.97265625, 0.988125}},
    {Ease::InOutBounce, {0.03, 0.1171875, 0.5, 0.8828125, 0.97}},
};

TEST(EaseTest, MatchesPennersEquationsAtFixedPointsAndHitsTheEnds) {
    const std::array<float, 5> ts = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    for (const EaseCase& c : kPenner) {
        // The rows share the same EXPECT lines, so the enum's number in the trace is what tells
        // which curve failed.
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The plain exponential formula gives 2^-10, about 0.00098, for InExpo at t = 0. That is
        // far outside this tolerance, so the ends need their own handling in such curves.
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6);
        for (std::size_t i = 0; i < ts.size(); ++i) EXPECT_NEAR(Evaluate(c.ease, ts[i]), c.values[i], 2e-6);
    }
    // The tween tests rely on this where they set no ease and expect 0.75 at half time.
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(EaseTest, BackAndElasticTakeTheirParameters) {
    // Penner's forms with s = 3, and with (a, p) = (2, 0.5) and (0.1, 0.3): an amplitude below 1 is 1.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.25f, 3), 1.0, 1e-6);
    // With s = 3 and t = 0.5, 1 + (s + 1)(t - 1)^3 + s(t - 1)^2 is 1 - 0.5 + 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 3), 1.25, 1e-6);
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.1f, 2, 0.5f), 1.66913061, 2e-6);
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 2, 0.5f), 1.1767767, 2e-6);
    // Equal to the OutElastic table value at 0.25, which shows both the clamp of 0.1 to 1 and the
    // default period of 0.3.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.25f, 0.1f, 0.3f), 0.911611652, 2e-6);
    EaseCurve custom;
    custom.custom = [](float t) { return t * t * t; };
    EXPECT_FLOAT_EQ(custom.Evaluate(0.5f), 0.125f);
}

}  // namespace
