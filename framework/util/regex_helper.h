#pragma once
// Replaces "<name>" keys in texts by the results of registered callbacks. One owner per instance
// (main thread).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class RegexHelper {
public:
    // A key's replacement text, computed at each use.
    using KeyProcess = std::function<std::string()>;

    RegexHelper();
    ~RegexHelper();
    RegexHelper(const RegexHelper&) = delete;
    RegexHelper& operator=(const RegexHelper&) = delete;

    // The key includes its angle brackets ("<name>"). A second registration of a key keeps the
    // first and writes the warning "Already Register Key Process:" + key.
    void RegisterKeyProcess(const std::string& key, KeyProcess process);
    void UnRegisterKeyProcess(const std::string& key);
    void RemoveAllKeyProcess();

    // Every match of "<([^<]*)>" in the text, in order, is replaced (all its occurrences) by
    // Key2Value of the match.
    std::string ProcessString(std::string_view rawValue);
    // The callback's result for exactly that key; the key itself when none is registered.
    std::string Key2Value(const std::string& key) const;

    // Every run of ASCII digits concatenated and read as a 32-bit integer ("a1b23" gives 123);
    // nothing (error logged) without digits or when the number does not fit.
    static std::optional<int> ExtractNumbers(std::string_view input);

private:
    struct Pattern;
    // Start and end offsets of every match of `pattern` in `text`.
    static std::vector<std::pair<std::size_t, std::size_t>> Matches(const Pattern& pattern, std::string_view text);

    std::unique_ptr<Pattern> m_Regex;
    std::map<std::string, KeyProcess, std::less<>> m_KeyProcess;
};

}  // namespace fw
