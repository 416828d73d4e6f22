#pragma once
// Console self-check units of the in-house collections. Each unit exercises one collection and
// prints what it sees to standard output; nothing in the app runs them.

#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace fw {

class ITestUnit {
public:
    virtual ~ITestUnit() = default;
    virtual void StartTest() = 0;
};

class BaseTestUnit : public ITestUnit {
public:
    void StartTest() override {}

protected:
    static void WriteBegin(std::string_view title);
    static void WriteEnd(std::string_view title);
    // Writes the formatted text ("{0}" style placeholders) and a line break.
    template <class... A>
    static void WriteLine(fmt::format_string<A...> format, A&&... args) {
        WriteLineText(fmt::format(format, std::forward<A>(args)...));
    }
    // Writes the text without a line break.
    static void Write(std::string_view text);
    // "True" or "False", as the units print results.
    static const char* BoolText(bool value) { return value ? "True" : "False"; }

private:
    static void WriteLineText(std::string_view text);
};

}  // namespace fw
