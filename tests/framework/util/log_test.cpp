/*
 * Tests a logging facade whose calls pass through a set of flags before a line reaches the engine
 * log. The tests set the global flag set, call an operation and read what the capture received.
 * Two questions are kept apart: whether a line is written, which the message's flag decides, and
 * which level and text it has, which the operation decides. The last tests check colour markup and
 * flag arithmetic directly, without the fixture.
 */
#include "framework/util/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using fw::Log;
using fw::LogFlag;

// Each test starts from the program-start set and leaves it so.
class LogTest : public testing::Test {
protected:
    // CurLogFlag is static and outlives the fixture, so it is set here and again in the
    // destructor; otherwise one test's flags would leak into the next.
    LogTest() { Log::CurLogFlag = fw::kDefaultLogFlags; }
    ~LogTest() override { Log::CurLogFlag = fw::kDefaultLogFlags; }

    // A new capture for each test keeps the recorded lines apart.
    engine::LogCapture m_Capture;
};

// The name labels failures and is also the key that the default-set test looks up, so it must
// match the text used there.
struct Operation {
    const char* name;
    std::function<void()> call;
};

// Every writing operation of the facade, each with its own default or fixed flag.
std::vector<Operation> AllOperations() {
    // The lambdas leave the flag argument out wherever the operation has a default, so the
    // defaults themselves are tested. An operation added here that writes by default must also be
    // named in the default-set test.
    return {
        {"i", [] { Log::i("m"); }},
        {"w", [] { Log::w("m"); }},
        {"e", [] { Log::e("m"); }},
        {"e(exception)", [] { Log::e(std::runtime_error("m")); }},
        {"log", [] { Log::log("m"); }},
        {"log(colour)", [] { Log::log("m", engine::Color{1, 1, 1, 1}); }},
        {"logRed", [] { Log::logRed("m"); }},
        {"logGreen", [] { Log::logGreen("m"); }},
        {"logBlue", [] { Log::logBlue("m"); }},
        {"logCyan", [] { Log::logCyan("m"); }},
        {"logMagenta", [] { Log::logMagenta("m"); }},
        {"logError", [] { Log::logError("m"); }},
        {"LogErrorFormat", [] { Log::LogErrorFormat("{0}", LogFlag::Error, "m"); }},
        {"Log_Editor", [] { Log::Log_Editor("m"); }},
        {"Log_Android", [] { Log::Log_Android("m"); }},
        {"Log_SDK", [] { Log::Log_SDK("m"); }},
        {"ErrorLog_SDK", [] { Log::ErrorLog_SDK("m"); }},
        {"Log_Net", [] { Log::Log_Net("m"); }},
        {"ErrorLog_Net", [] { Log::ErrorLog_Net("m"); }},
        {"Log_AD", [] { Log::Log_AD("m"); }},
        {"ErrorLog_AD", [] { Log::ErrorLog_AD("m"); }},
        {"Log_FrameWork", [] { Log::Log_FrameWork("m"); }},
        {"ErrorLog_FrameWork", [] { Log::ErrorLog_FrameWork("m"); }},
        {"Log_Game", [] { Log::Log_Game("m"); }},
        {"ErrorLog_Game", [] { Log::ErrorLog_Game("m"); }},
        {"Log_TmpEvent", [] { Log::Log_TmpEvent("m"); }},
    };
}

}  // namespace

TEST_F(LogTest, DefaultSetWritesOnlyNormalWarningAndErrorFlags) {
    // "e(exception)" is absent because its Exception flag is not in the default set, although it
    // writes at error level.
    const std::vector<std::string> written = {"i", "w", "e", "log", "log(colour)", "logRed",
                                              "logGreen", "logBlue", "logCyan", "logMagenta",
                                              "logError", "LogErrorFormat"};
    for (const Operation& op : AllOperations()) {
        // Cleared before each call so that the count belongs to this operation alone.
        m_Capture.Clear();
        op.call();
        const bool expected = std::find(written.begin(), written.end(), op.name) != written.end();
        EXPECT_EQ(m_Capture.Lines().size(), expected ? 1u : 0u) << op.name;
    }
}

TEST_F(LogTest, AllWritesEveryOperationAndNoneSilencesEveryOne) {
    Log::CurLogFlag = LogFlag::ALL;
    for (const Operation& op : AllOperations()) op.call();
    // Equal totals mean one line per operation on average; the test above checks the single counts
    // for the default set.
    EXPECT_EQ(m_Capture.Lines().size(), AllOperations().size());

    m_Capture.Clear();
    Log::CurLogFlag = LogFlag::None;
    for (const Operation& op : AllOperations()) op.call();
    EXPECT_TRUE(m_Capture.Lines().empty());
}

TEST_F(LogTest, ChannelsWriteOnceTheirBitIsEnabled) {
    Log::Log_Game("g");
    Log::Log_FrameWork("f");
    EXPECT_TRUE(m_Capture.Lines().empty());

    Log::CurLogFlag = LogFlag::ALL;
    Log::Log_Game("g");
    Log::Log_FrameWork("f");
    Log::ErrorLog_Game("x");
    const auto lines = m_Capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "g");
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    // The framework channel wraps its text in grey markup, while the game channel writes it plain.
    EXPECT_EQ(lines[1].text, "<color=#808080>f</color>");
    EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
}

TEST_F(LogTest, MessageFlaggedWithSeveralBitsWritesWhenAnyIsEnabled) {
    // One shared bit is enough: Game | Normal meets the default set in Normal, but Game | Net
    // meets it nowhere.
    Log::i("both", LogFlag::Game | LogFlag::Normal);
    Log::i("neither", LogFlag::Game | LogFlag::Net);
    EXPECT_EQ(m_Capture.Texts(), std::vector<std::string>{"both"});
}

TEST_F(LogTest, LevelsAndTextsOfTheOperations) {
    Log::i(0.1f);
    Log::w(true);
    Log::logError(std::string("err"));
    Log::logRed("hot");
    // The Normal flag only decides whether the line is written; its level is still Error. D2 pads
    // 5 to "05".
    Log::LogErrorFormat("{0:D2}:{1}", LogFlag::Normal, 5, "x");
    const auto lines = m_Capture.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    // Floats use their short form, so 0.1f does not appear as 0.100000001.
    EXPECT_EQ(lines[0].text, "0.1");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "True");
    EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[3].text, "<color=#FF0000>hot</color>");
    EXPECT_EQ(lines[4].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[4].text, "05:x");
}

TEST_F(LogTest, ExceptionsUseTheExceptionFlag) {
    Log::e(std::runtime_error("boom"));
    EXPECT_TRUE(m_Capture.Lines().empty());
    Log::CurLogFlag = LogFlag::Exception;
    Log::e(std::runtime_error("boom"));
    const auto lines = m_Capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    // Only the message is searched for, so the text around it may change.
    EXPECT_NE(lines[0].text.find("boom"), std::string::npos);
}

TEST_F(LogTest, ErrorFormatFillsOnlyWhenEnabled) {
    // Index 1 has no argument, so filling the format must fail. With Game disabled the format is
    // not touched, and with Error enabled it throws before a line is written.
    EXPECT_NO_THROW(Log::LogErrorFormat("{1}", LogFlag::Game, 1));
    EXPECT_THROW(Log::LogErrorFormat("{1}", LogFlag::Error, 1), fw::FormatError);
    EXPECT_TRUE(m_Capture.Lines().empty());
}

TEST(LogColour, ChannelsRoundHalfToEvenAndIgnoreAlpha) {
    // 0.5 * 255 = 127.5, which goes to the even 128, or 80 in hex.
    EXPECT_EQ(Log::AddColor("m", {0.5f, 0.5f, 0.5f, 0}), "<color=#808080>m</color>");
    // 4.5 / 255 scales back to exactly 4.5, which goes to the even 4; 5.5 goes up to 6.
    EXPECT_EQ(Log::AddColor("", {4.5f / 255.0f, 5.5f / 255.0f, 1, 1}), "<color=#0406FF></color>");
    // Channels outside 0..1 are clamped: -1 becomes 00 and 2 becomes FF.
    EXPECT_EQ(Log::AddColor(7, {-1, 2, 0, 1}), "<color=#00FF00>7</color>");
    EXPECT_EQ(Log::AddColor("m", {}), "<color=#000000>m</color>");
}

TEST(LogExtension, FlagSetOperations) {
    using namespace fw::LogExtension;
    LogFlag set = LogFlag::None;
    // AddFlag and RemoveFlag change the set passed in and also return it, so each line builds on
    // the one before.
    EXPECT_EQ(AddFlag(set, LogFlag::Game), LogFlag::Game);
    EXPECT_EQ(AddFlag(set, {LogFlag::Normal, LogFlag::Net}), LogFlag::Game | LogFlag::Normal | LogFlag::Net);
    EXPECT_EQ(RemoveFlag(set, LogFlag::Game), LogFlag::Normal | LogFlag::Net);
    EXPECT_EQ(set, LogFlag::Normal | LogFlag::Net);
    // One common flag is enough for true, whether the flags are joined with | or given as a list.
    EXPECT_TRUE(IsHasFlag(set, LogFlag::Net | LogFlag::AD));
    EXPECT_FALSE(IsHasFlag(set, LogFlag::AD));
    EXPECT_TRUE(IsHasFlag(set, {LogFlag::AD, LogFlag::Normal}));
    EXPECT_FALSE(IsHasFlag(set, {LogFlag::AD, LogFlag::Game}));
    EXPECT_EQ(fw::EnumToString(fw::kDefaultLogFlags), "Normal, Warning, Error");
}
