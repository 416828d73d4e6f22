// Expands bracketed keys in a text through registered callbacks and reads numbers out of text,
// both on PCRE2 byte offsets. A shared scan collects the matches first; expansion then looks each
// one up in the key map and edits a copy of the text. The define must precede pcre2.h, which uses
// it to pick its 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "framework/util/regex_helper.h"

#include <pcre2.h>

#include <charconv>
#include <stdexcept>

#include "engine/core/log.h"
#include "framework/util/log.h"

namespace fw {

// Owns one compiled pattern; copying is deleted because two owners would free the same code twice.
struct RegexHelper::Pattern {
    explicit Pattern(const char* source) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source), PCRE2_ZERO_TERMINATED, PCRE2_UTF, &error, &offset,
                             nullptr);
        if (!code) throw std::logic_error("a built-in pattern does not compile");
    }
    ~Pattern() { pcre2_code_free(code); }
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    pcre2_code* code;
};

RegexHelper::RegexHelper() : m_Regex(std::make_unique<Pattern>("<([^<]*)>")) {}

// Defined here because destroying m_Regex needs the complete Pattern type, which the header only
// declares.
RegexHelper::~RegexHelper() = default;

void RegexHelper::RegisterKeyProcess(const std::string& key, KeyProcess process) {
    if (!m_KeyProcess.emplace(key, std::move(process)).second) Log::w("Already Register Key Process:" + key);
}

void RegexHelper::UnRegisterKeyProcess(const std::string& key) { m_KeyProcess.erase(key); }

void RegexHelper::RemoveAllKeyProcess() { m_KeyProcess.clear(); }

std::vector<std::pair<std::size_t, std::size_t>> RegexHelper::Matches(const Pattern& pattern, std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(pattern.code, nullptr);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    PCRE2_SIZE offset = 0;
    // PCRE2_NO_UTF_CHECK is not passed: an ill-formed text simply has no matches.
    while (offset <= text.size() && pcre2_match(pattern.code, subject, text.size(), offset, 0, match, nullptr) > 0) {
        const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(match);
        found.emplace_back(vector[0], vector[1]);
        // An empty match moves on by one; otherwise the loop would find it again forever.
        offset = vector[1] > vector[0] ? vector[1] : vector[1] + 1;
    }
    pcre2_match_data_free(match);
    return found;
}

std::string RegexHelper::ProcessString(std::string_view rawValue) {
    std::string builder(rawValue);
    // The offsets refer to rawValue, which stays unchanged, so edits to builder can't shift them.
    for (const auto& [begin, end] : Matches(*m_Regex, rawValue)) {
        const std::string key(rawValue.substr(begin, end - begin));
        const std::string value = Key2Value(key);
        // The search resumes after the inserted text, so a value containing its own key can't
        // loop: after "<a>" becomes "[<a>]" it continues five characters on.
        for (std::size_t at = builder.find(key); at != std::string::npos; at = builder.find(key, at + value.size())) {
            builder.replace(at, key.size(), value);
        }
    }
    return builder;
}

std::string RegexHelper::Key2Value(const std::string& key) const {
    const auto it = m_KeyProcess.find(key);
    // An empty std::function counts as unregistered; calling it would throw
    // std::bad_function_call.
    return it != m_KeyProcess.end() && it->second ? it->second() : key;
}

std::optional<int> RegexHelper::ExtractNumbers(std::string_view input) {
    static const Pattern digits("\\d+");
    std::string joined;
    // Signs and separators drop out: "-1,5" gives 15, while "2147483648" exceeds a 32-bit int and
    // gives nothing.
    for (const auto& [begin, end] : Matches(digits, input)) joined.append(input.substr(begin, end - begin));
    int value = 0;
    const auto [ptr, error] = std::from_chars(joined.data(), joined.data() + joined.size(), value);
    if (joined.empty() || error != std::errc{} || ptr != joined.data() + joined.size()) {
        engine::log::Error("ExtractNumbers: no 32-bit number in \"{}\"", input);
        return std::nullopt;
    }
    return value;
}

}  // namespace fw
