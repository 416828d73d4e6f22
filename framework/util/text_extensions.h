#pragma once
// Extension operations on texts, numbers and dates. Texts are UTF-8; every character rule counts
// UTF-16 units. Casing is the simple mapping of text_case.h, for the current culture and the
// invariant one alike. Main thread only (they hold no shared state, but their callers are there).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "framework/util/calendar.h"

namespace fw::CustomExtensions {

// The text trimmed of white space and read with every number style in the invariant culture
// (number_parse.h); 0 when it does not parse.
double StrToDouble(std::string_view str);
// The value in the general format with at most 15 significant digits, invariant: "0.5",
// "0.333333333333333", "1E-05".
std::string DoubleToStr(double value);
// A text of decimal digits shortened for display: "123,456", "1,235K", "123M", ... up to the
// suffix "ad" (29 digits); a longer text throws std::out_of_range, and a head that is not digits
// where it must be rounded throws std::invalid_argument.
std::string NumToString(std::string_view num);

// Drops leading units while the first one, as a text, equals `item`.
std::string TrimHeadChar(std::string_view str, std::string_view item);
// The first unit upper-cased, the rest unchanged.
std::string FirstToUpper(std::string_view str);
// The first unit upper-cased, the rest lower-cased.
std::string OnlyFirstToUpper(std::string_view str);
// The first unit and every unit after a single space upper-cased, the rest lower-cased:
// "hello WORLD" -> "Hello World".
std::string AllWordFirstToUpper(std::string_view str);
// Every first word character (the pattern "\b\w" with Unicode word characters) upper-cased:
// "hello world-wide" -> "Hello World-Wide".
std::string CapitalFirstAny(std::string_view str);
// True when a unit occurs twice (exact comparison).
bool HasDuplicateLetters(std::string_view str);
// One text per unit.
std::vector<std::string> ToSplitList(std::string_view str);
// Reverses the characters in place. A surrogate pair (a character above U+FFFF) is kept whole,
// so the text stays valid.
void Reverse(std::string& sb);

float Remap(float value, float oldMin, float oldMax, float outMin, float outMax);
// "#RRGGBB" (or "RRGGBB"; with `alpha`, "RRGGBBAA") as a colour of 0-1 channels; alpha 1 without
// `alpha`. A text too short throws std::out_of_range, one that is not hexadecimal
// std::invalid_argument.
engine::Color HexToColor(std::string_view hex, bool alpha = false);
// Runs `run` and writes "<tag> 运行用时 : <milliseconds> " to the engine log.
void ProcessFuncRunTime(std::string_view tag, const std::function<void()>& run);

// The week of the year by the en-US rule with weeks starting on Monday: the week holding
// 1 January is week 1 (2012-12-31 is in week 54).
int GetWeekOfYear(const CalendarDate& date);
// The day's 0-based place in a week starting on `firstDayOfWeek`.
int GetDayOfWeek(const CalendarDate& date, DayOfWeek firstDayOfWeek);

}  // namespace fw::CustomExtensions
