/*
 * Checks small value helpers for colours, lists, dates, text conversion, enums and keyed text
 * replacement. Many of these helpers answer bad input with a default value or an empty optional,
 * and some also write a log line, so LogCapture objects count the messages beside the results. The
 * random helpers share generator state, which the tests seed first so that draws can be repeated.
 * The time zone is process-wide as well and is put back after use.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/util/array_helper.h"
#include "framework/util/color_helper.h"
#include "framework/util/date_helper.h"
#include "framework/util/enum_helper.h"
#include "framework/util/helper.h"
#include "framework/util/list_helper.h"
#include "framework/util/process_random.h"
#include "framework/util/random_helper.h"
#include "framework/util/regex_helper.h"

namespace fw_test_enum {
// The list is written once and expanded twice, for the enum and for its table, so names and values
// cannot drift apart.
#define TEST_FRUITS(X) X(Apple, 0) X(Pear, 1) X(Plum, 2) X(Fig, 3)
enum class Fruit { TEST_FRUITS(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(Fruit, TEST_FRUITS, Plain)
}  // namespace fw_test_enum

namespace {

using engine::Color;
using fw::CalendarDate;
using fw_test_enum::Fruit;

TEST(ColorHelper, ParsesHtmlColoursAndGivesClearForBadText) {
    EXPECT_EQ(fw::ColorHelper::GetColor("#00D8FF"), (Color{0, 216 / 255.0f, 1, 1}));
    // Eight digits carry alpha in the last pair: hexadecimal 80 is 128.
    EXPECT_EQ(fw::ColorHelper::GetColor("#FF000080"), (Color{1, 0, 0, 128 / 255.0f}));
    // In the three-digit form each digit is doubled, so F00 reads as FF0000.
    EXPECT_EQ(fw::ColorHelper::GetColor("#F00"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(fw::ColorHelper::GetColor("Red"), (Color{1, 0, 0, 1}));
    for (const char* bad : {"oops", "", "#12345", "#GG0000", "707070"}) {
        EXPECT_EQ(fw::ColorHelper::GetColor(bad), Color::Clear()) << bad;
    }
}

TEST(ListHelper, RandomDrawsOnlyForNonEmptyListsAndTryGetChecksTheType) {
    fw::RandomHelper::Seed(0);
    EXPECT_EQ(fw::ListHelper::Random(std::vector<int>{}), 0);
    // The state still equals the seed, so an empty list does not shift the random sequence for
    // later callers.
    EXPECT_EQ(fw::RandomHelper::State(), 0);  // no draw
    const std::vector<int> list{10, 20, 30, 40};
    const int picked = fw::ListHelper::Random(list);
    // Seeding again replays the draw, which shows that Random takes exactly the index that
    // Range(0, 4) gives.
    fw::RandomHelper::Seed(0);
    EXPECT_EQ(picked, list[static_cast<std::size_t>(fw::RandomHelper::Range(0, 4))]);

    const std::vector<std::any> mixed{std::any(3), std::any(std::string("x"))};
    EXPECT_EQ(fw::ListHelper::TryGet<int>(mixed, 0), 3);
    // A wrong type, an index past the end and a negative index all give the default value, so a
    // result of 0 does not prove that the element exists.
    EXPECT_EQ(fw::ListHelper::TryGet<int>(mixed, 1), 0);
    EXPECT_EQ(fw::ListHelper::TryGet<int>(mixed, 5), 0);
    EXPECT_EQ(fw::ListHelper::TryGet<int>(mixed, -1), 0);
    EXPECT_EQ(fw::ArrayHelper::Add({{1, 2}}, {3, 4}), (std::vector<engine::Vector2>{{1, 2}, {3, 4}}));
}

TEST(DateHelper, DurationTexts) {
    EXPECT_EQ(fw::DateHelper::FormatLeftTime(3725, true), "01:02:05");
    // Without hours the hour part is dropped, not folded into minutes: 3725 seconds gives 02:05,
    // not 62:05.
    EXPECT_EQ(fw::DateHelper::FormatLeftTime(3725, false), "02:05");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. This form shows only the two largest
    // units, while the long form below shows all four.
    EXPECT_EQ(fw::DateHelper::FormatLeftTimeTwo(90061), "1d 1h");
    EXPECT_EQ(fw::DateHelper::FormatLeftTimeTwo(3661), "1h 1m");
    EXPECT_EQ(fw::DateHelper::FormatLeftTimeTwo(61), "1m 1s");
    EXPECT_EQ(fw::DateHelper::FormatLeftTimeLong(90061), "1d 1hr 1min 1s");
    // Minutes are written even when they are zero, unlike days and hours.
    EXPECT_EQ(fw::DateHelper::FormatLeftTimeLong(59), "0min 59s");
    EXPECT_EQ(fw::DateHelper::GetMonthString(13), "not a month");
    EXPECT_EQ(fw::DateHelper::GetMonthString(0), "not a month");
    EXPECT_EQ(fw::DateHelper::GetMonthStringShort(9), "Sep");
    EXPECT_EQ(fw::DateHelper::FormatDate({2024, 3, 9, 12, 0, 0}), "2024-03-09");
}

TEST(DateHelper, DaysAroundADateCrossMonthAndYearEnds) {
    const CalendarDate d{2024, 1, 1, 8, 30, 0};
    // The amount is the place of the given date in the seven days, counted from one: with 3 it
    // sits at index 2. With 0 the week starts at the date itself.
    const auto week = fw::DateHelper::GetWeekByTimeAndAmount(d, 3);
    ASSERT_EQ(week.size(), 7u);
    EXPECT_EQ(fw::DateHelper::FormatDate(week[0]), "2023-12-30");
    EXPECT_EQ(fw::DateHelper::FormatDate(week[2]), "2024-01-01");
    EXPECT_EQ(fw::DateHelper::FormatDate(week[6]), "2024-01-05");
    EXPECT_EQ(week[2].hour, 8);
    const auto after = fw::DateHelper::GetWeekByTimeAndAmount(d, 0);
    EXPECT_EQ(fw::DateHelper::FormatDate(after.front()), "2024-01-01");
    EXPECT_EQ(fw::DateHelper::FormatDate(after.back()), "2024-01-07");
    // Six days before March 1 is February 24 because 2024 has a February 29.
    EXPECT_EQ(fw::DateHelper::FormatDate(fw::DateHelper::GetBeforeWeek({2024, 3, 1})[0]), "2024-02-24");
    // 2024-01-01 is a Monday.
    EXPECT_EQ(fw::DateHelper::GetDayOfWeekStr(d), "Mon");
    // Monday gives 2, as in a count that starts with Sunday as 1.
    EXPECT_EQ(fw::DateHelper::GetDayOfWeekInt(d), 2);
    EXPECT_EQ(fw::DateHelper::GetWeekTitle({2024, 1, 6}), 'S');
}

TEST(DateHelper, TimeStampsUseTheZoneOffsetOfTheirOwnInstant) {
    const auto utc = fw::DateHelper::GetUTCDateTimeFromStampMil("1710000000123");
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(fw::FormatDate(*utc, "yyyy-MM-dd HH:mm:ss"), "2024-03-09 16:00:00");
    // One millisecond before the epoch must round down to the previous second. Division that cuts
    // toward zero would give 1970-01-01 00:00:00.
    const auto before = fw::DateHelper::GetUTCDateTimeFromStampMil("-1");
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(fw::FormatDate(*before, "yyyy-MM-dd HH:mm:ss"), "1969-12-31 23:59:59");
    engine::LogCapture log;
    EXPECT_FALSE(fw::DateHelper::GetUTCDateTimeFromStampMil("12a").has_value());
    EXPECT_FALSE(fw::DateHelper::GetUTCDateTimeFromStampMil("").has_value());
    EXPECT_EQ(log.Count("not a time stamp"), 2);

    // A zone with daylight saving: summer instants take the summer offset, not the epoch's.
    const char* saved = std::getenv("TZ");
    // The text is copied because the pointer from getenv may no longer be valid after setenv.
    const std::string keep = saved ? saved : "";
    setenv("TZ", "Europe/Berlin", 1);
    // tzset makes the C library read the changed TZ; it is called again after the old value is
    // restored.
    tzset();
    const CalendarDate summer{2024, 7, 1, 12, 0, 0};
    const std::int64_t stamp = fw::DateHelper::GetTimeStampMil(summer);
    // With the winter offset of one hour the result would be 11:00 UTC, which is 3600000 larger.
    EXPECT_EQ(stamp, 1719828000000LL);  // 10:00 UTC
    const CalendarDate back = fw::DateHelper::GetLocalZoneDateTimeFromStampMil(stamp);
    EXPECT_EQ(fw::FormatDate(back, "yyyy-MM-dd HH:mm"), "2024-07-01 12:00");
    // An unset TZ and an empty one can mean different zones, so a variable that was absent is
    // removed again.
    if (saved) setenv("TZ", keep.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(Helper, TextConversions) {
    EXPECT_EQ(fw::Helper::String2ColorHex("FF8000"), (Color{1, 128 / 255.0f, 0, 1}));
    // A lone digit is read as the whole red value, 15 and not 255. Missing channels become 0 and
    // alpha becomes 1.
    EXPECT_EQ(fw::Helper::String2ColorHex("F"), (Color{15 / 255.0f, 0, 0, 1}));
    EXPECT_EQ(fw::Helper::String2ColorHex(""), Color::White());
    {
        engine::LogCapture log;
        // This function takes digits without a hash sign. The sign makes the parse fail, which
        // logs once and gives white.
        EXPECT_EQ(fw::Helper::String2ColorHex("#FF8000"), Color::White());
        EXPECT_EQ(log.Count("String2ColorHex"), 1);
    }
    EXPECT_EQ(fw::Helper::String2Color("255,0", ","), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(fw::Helper::String2Bool("2"));
    EXPECT_FALSE(fw::Helper::String2Bool("0"));
    EXPECT_FALSE(fw::Helper::String2Bool("yes"));
    EXPECT_TRUE(fw::Helper::String2Bool("TRUE"));
    // Empty and unreadable items become 0 instead of being left out, so later items keep their
    // positions.
    EXPECT_EQ(fw::Helper::String2ListInt("1,,x,4", ","), (std::vector<int>{1, 0, 0, 4}));
    EXPECT_TRUE(fw::Helper::String2ListInt("", ",").empty());
    // For empty text the array version gives one 0, while the list version above gives no items.
    EXPECT_EQ(fw::Helper::String2IntArray("", ","), (std::vector<int>{0}));
    EXPECT_EQ(fw::Helper::String2Vector3("1.5;2", ";"), (engine::Vector3{1.5f, 2, 0}));
    EXPECT_EQ(fw::Helper::FormatAmount(10000), "10K");
    // The amount is cut, not rounded, and the short form starts at 10000.
    EXPECT_EQ(fw::Helper::FormatAmount(10999), "10K");
    EXPECT_EQ(fw::Helper::FormatAmount(9999), "9999");
    EXPECT_EQ(fw::Helper::GetClassName("Panel_#3.asset"), "Panel.asset");
    EXPECT_EQ(fw::Helper::GetClassName("Panel"), "");
    EXPECT_EQ(fw::Helper::BackDir("a/b/c/d", 2), "a/b");
    EXPECT_EQ(fw::Helper::BackDir("a/b", 0), "a/b");
    // Both slash styles separate folders, and only the last extension is removed.
    EXPECT_EQ(fw::Helper::GetFileNameFromPath("x\\y/name.tar.gz"), "name.tar");
    EXPECT_EQ(fw::Helper::GetDirFromPath("x\\y/name"), "x\\y");
    EXPECT_EQ(fw::Helper::GetFuncName(" Do Thing ( a, b )"), "DoThing");
    EXPECT_EQ(fw::Helper::GetFuncParams("Do( a ,b )"), (std::vector<std::string>{"a", "b"}));
    // ñ counts as two here, which makes three for two visible letters.
    EXPECT_EQ(fw::Helper::GetCharacterCount("añ"), 3);
    EXPECT_FALSE(fw::Helper::IsConfigStringValid("NULL"));
    EXPECT_TRUE(fw::Helper::IsConfigStringValid("0"));
    EXPECT_FLOAT_EQ(fw::Helper::AngleFit(190), -170);
    EXPECT_FLOAT_EQ(fw::Helper::AngleFit(-190), 170);
    // The range includes -180 but not 180, so each direction has a single value.
    EXPECT_FLOAT_EQ(fw::Helper::AngleFit(180), -180);
    EXPECT_FLOAT_EQ(fw::Helper::AngleFit2(-90), 270);
    // The target 10 is raised by 360 so that a turn from 350 goes 20 degrees forward instead of
    // 340 back.
    EXPECT_EQ(fw::Helper::GetSmoothEulerDest({0, 350, 0}, {0, 10, 0}), (engine::Vector3{0, 370, 0}));
}

TEST(Helper, SafeFormatAndUrlParametersNeverThrow) {
    engine::LogCapture log;
    EXPECT_EQ(fw::Helper::SafeFormat("{0}-{1}", "a;b"), "a-b");
    // The format asks for two arguments and gets one, so it comes back unchanged with one log
    // line.
    EXPECT_EQ(fw::Helper::SafeFormat("{0}-{1}", "a"), "{0}-{1}");
    EXPECT_EQ(log.Count("SafeFormat"), 1);
    const auto dict = fw::Helper::GetUrlParmDict("a=1&b=2&a=3&bad&c=4=5");
    // "bad" has no equals sign and "c=4=5" has two, so both are dropped. For the repeated key the
    // first value stays.
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at("a"), "1");
    EXPECT_EQ(log.Count("repeated key"), 1);
}

TEST(EnumHelper, ExclusionsAreHonouredAndTooFewValuesEndTheDraw) {
    fw::ProcessRandom::Seed(5);
    const Fruit notApple[] = {Fruit::Apple, Fruit::Plum};
    for (int i = 0; i < 50; ++i) {
        const Fruit f = fw::EnumHelper::GetRandomEnum<Fruit>(notApple);
        EXPECT_TRUE(f == Fruit::Pear || f == Fruit::Fig);
        EXPECT_NE(fw::EnumHelper::GetRandomEnum(Fruit::Fig), Fruit::Fig);
    }
    const auto three = fw::EnumHelper::GetRandomEnumByCount<Fruit>(3);
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(three->size(), 3u);
    EXPECT_NE((*three)[0], (*three)[1]);
    // Asking for more distinct values than the enum has gives no result at all.
    EXPECT_FALSE(fw::EnumHelper::GetRandomEnumByCount<Fruit>(5).has_value());

    engine::LogCapture log;
    const Fruit all[] = {Fruit::Apple, Fruit::Pear, Fruit::Plum, Fruit::Fig};
    // With every value excluded the result is Fruit{}, which is Apple and itself excluded, so only
    // the log line tells this apart from a real draw.
    EXPECT_EQ(fw::EnumHelper::GetRandomEnum<Fruit>(all), Fruit{});
    // Exclusions leave two values for a request of three. Here the draw returns those two and
    // logs, unlike the request for five above.
    const auto some = fw::EnumHelper::GetRandomEnumByCount<Fruit>(3, notApple);
    ASSERT_TRUE(some.has_value());
    EXPECT_EQ(some->size(), 2u);
    EXPECT_EQ(log.Count("GetRandomEnum"), 2);
}

TEST(RegexHelper, KeysAreReplacedByTheirCallbacks) {
    fw::RegexHelper helper;
    EXPECT_EQ(helper.ProcessString("Hi <name>!"), "Hi <name>!");
    helper.RegisterKeyProcess("<name>", [] { return std::string("friend"); });
    engine::LogCapture log;
    // A second callback for a registered key is refused with a log line, and the first one stays
    // in use, as "friend" below shows.
    helper.RegisterKeyProcess("<name>", [] { return std::string("enemy"); });
    EXPECT_TRUE(log.Contains("Already Register Key Process:<name>"));
    EXPECT_EQ(helper.ProcessString("Hi <name>! Bye <name>, <other>"), "Hi friend! Bye friend, <other>");
    helper.UnRegisterKeyProcess("<name>");
    EXPECT_EQ(helper.Key2Value("<name>"), "<name>");

    // Digits from separate places are joined into one number: 1 and 23 give 123.
    EXPECT_EQ(fw::RegexHelper::ExtractNumbers("a1b23"), 123);
    EXPECT_FALSE(fw::RegexHelper::ExtractNumbers("none").has_value());
    // 9999999999 is above 2147483647, the largest 32-bit integer, and gives no value.
    EXPECT_FALSE(fw::RegexHelper::ExtractNumbers("9999999999").has_value());
}

}  // namespace
