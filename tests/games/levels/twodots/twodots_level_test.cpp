// Two-dots level files: reading, the faults that refuse a level, and the asset names.
#include "games/levels/twodots/twodots_level.h"

#include <gtest/gtest.h>

namespace games::twodots {
namespace {

// One colour with two dots and three corners, the fewest corners the faults test below leaves
// open, since it sees 2 refused. Every number is exact in float, so points are compared without a
// tolerance.
const char* kGood = R"({"towDotNodeDatas": [
    {"colorId": 2, "pos": {"x": -100, "y": 50.5}}, {"colorId": 2, "pos": {"x": 100, "y": 50}}],
  "towDotBoardData": {"boardPos": [{"x": -300, "y": -300}, {"x": 300, "y": -300}, {"x": 0, "y": 300}]}})";

TEST(TwodotsLevelTest, ALevelReadsInOrderAndWritesBackTheSame) {
    const engine::Result<TwodotsLevelData> data = ParseTwodotsLevelData(kGood);
    ASSERT_TRUE(data) << data.Error();
    ASSERT_EQ(data->towDotNodeDatas.size(), 2u);
    EXPECT_EQ(data->towDotNodeDatas[0].colorId, 2);
    EXPECT_EQ(data->towDotNodeDatas[0].pos.Point(), (engine::Vector2{-100, 50.5f}));
    ASSERT_EQ(data->towDotBoardData.boardPos.size(), 3u);
    EXPECT_EQ(data->towDotBoardData.boardPos[2].Point(), (engine::Vector2{0, 300}));
    // The round trip compares two writings with each other, not with kGood, whose spacing and line
    // breaks need not be the writer's.
    const engine::Result<TwodotsLevelData> again = ParseTwodotsLevelData(WriteTwodotsLevelData(data.Value()));
    ASSERT_TRUE(again) << again.Error();
    EXPECT_EQ(WriteTwodotsLevelData(again.Value()), WriteTwodotsLevelData(data.Value()));
}

TEST(TwodotsLevelTest, FaultsThatRefuseALevelAreNamed) {
    const std::string outline = R"("towDotBoardData": {"boardPos": [{"x": 0, "y": 0}, {"x": 9, "y": 0}, {"x": 0, "y": 9}]})";
    const std::string pair = R"({"colorId": 1, "pos": {"x": 1, "y": 1}}, {"colorId": 1, "pos": {"x": 2, "y": 2}})";
    // Gives ids 0 to colors - 1 two dots each, so that no colour fails for having a single dot:
    // dots(2) yields ids 0, 0, 1, 1. The text has no brackets, like pair, and is spliced into an
    // array.
    auto dots = [](int colors) {
        std::string text;
        for (int c = 0; c < colors; ++c) {
            for (int k = 0; k < 2; ++k) text += (text.empty() ? "" : ", ") + std::string(R"({"colorId": )") + std::to_string(c) + R"(, "pos": {"x": 1, "y": 1}})";
        }
        return text;
    };
    struct Case {
        std::string text;
        const char* fault;
    };
    // Where a case needs a sound remainder it takes it from pair, dots or outline, so the named
    // fault is the one reported. The stray dot at 1e9 comes first, hence index 0 in its message.
    const Case cases[] = {
        {"", "no level"},
        {"[1]", "no JSON object"},
        {R"({"towDotNodeDatas": 5})", "no level"},
        {"{" + std::string(R"("towDotNodeDatas": [)") + pair + "]}", "0 corners"},
        {R"({"towDotNodeDatas": [)" + pair + R"(], "towDotBoardData": {"boardPos": [{"x": 0, "y": 0}, {"x": 1, "y": 1}]}})", "2 corners"},
        {R"({"towDotNodeDatas": [], )" + outline + "}", "no dots"},
        {R"({"towDotNodeDatas": [{"colorId": 4, "pos": {"x": 1, "y": 1}}, )" + pair + "], " + outline + "}", "colour id 4 has only one dot"},
        {R"({"towDotNodeDatas": [{"colorId": 1, "pos": {"x": 1e9, "y": 1}}, )" + pair + "], " + outline + "}", "dot 0 lies off"},
        {R"({"towDotNodeDatas": [)" + dots(8) + "], " + outline + "}", "8 colour ids"},
    };
    for (const Case& c : cases) {
        const engine::Result<TwodotsLevelData> data = ParseTwodotsLevelData(c.text);
        ASSERT_FALSE(data) << c.text;
        // Only a fragment has to appear, so the wording around it may change.
        EXPECT_NE(data.Error().find(c.fault), std::string::npos) << data.Error();
    }
    // Seven colours pass with the same coinciding dots at (1, 1), so the eighth id alone causes
    // the refusal above.
    EXPECT_TRUE(ParseTwodotsLevelData(R"({"towDotNodeDatas": [)" + dots(7) + "], " + outline + "}"));
}

TEST(TwodotsLevelTest, AssetNamesByDifficultyAndLevel) {
    using D = hub::GameDifficulty;
    EXPECT_EQ(TwoDotsHelper::GetTwoDotsConfigFile(D::Easy, 1), "Twodots_Easy_1");
    EXPECT_EQ(TwoDotsHelper::GetTwoDotsConfigFile(D::Medium, 12), "Twodots_Medium_12");
    EXPECT_EQ(TwoDotsHelper::GetTwoDotsConfigFile(D::Hard, 37), "Twodots_Hard_37");
    // Without a difficulty the name drops that part and its underscore.
    EXPECT_EQ(TwoDotsHelper::GetTwoDotsConfigFile(D::None, 3), "Twodots_3");
}

}  // namespace
}  // namespace games::twodots
