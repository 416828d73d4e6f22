/*
 * Turns the tab-separated emoji file into a lookup map and keeps one copy for the process. Shared
 * reads the file and passes its text to Parse, which splits it into lines and columns. Parse
 * reports failure to its caller, while Shared logs it and falls back to an empty map.
 */
#include "framework/ui/widgets/emoji_index.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/folders.h"
#include "framework/util/utf16.h"

namespace fw::EmojiIndex {

namespace {

// Empty columns are kept, so positions stay fixed: a line with two tabs in a row yields an empty
// view between them. The result has at least one entry, and its views point into the caller's
// text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> columns;
    std::size_t start = 0;
    for (std::size_t at = line.find('\t'); at != std::string_view::npos; at = line.find('\t', start)) {
        columns.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    columns.push_back(line.substr(start));
    return columns;
}

bool ParseFloat(std::string_view text, float& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must fill the whole column, so "0.5x" and an empty column both fail. from_chars
    // ignores the locale and accepts no leading space.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

engine::Result<EmojiIndexMap> Parse(std::string_view text) {
    EmojiIndexMap index;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Without a final newline this lands one past the end of the text, which also ends the
        // loop.
        start = end + 1;
        ++lineNumber;
        // The file is opened in binary mode, so the carriage return of a Windows line ending would
        // otherwise stick to the last number and make it fail to parse.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 1 || line.empty()) continue;  // the header
        const std::vector<std::string_view> columns = SplitTabs(line);
        EmojiInfo info;
        if (columns.size() < 5 || !ParseFloat(columns[2], info.x) || !ParseFloat(columns[3], info.y) ||
            !ParseFloat(columns[4], info.size)) {
            // One bad line discards the entries collected so far.
            return engine::Fail("emoji index line " + std::to_string(lineNumber) + " is malformed");
        }
        info.len = Utf16Length(columns[0]);
        // A repeated tag overwrites the earlier entry.
        index[std::string(columns[0])] = info;
    }
    return index;
}

const EmojiIndexMap& Shared() {
    // A failed load is cached as well: the initialiser runs once, so a file that appears later is
    // not picked up.
    static const EmojiIndexMap index = [] {
        const auto file = engine::folders::StreamingAssetsFolder() / "Emoji/emoji.txt";
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            engine::log::Error("Emoji index not found: {}", file.string());
            return EmojiIndexMap{};
        }
        std::ostringstream text;
        text << in.rdbuf();
        engine::Result<EmojiIndexMap> parsed = Parse(text.str());
        if (!parsed) {
            engine::log::Error("{}", parsed.Error());
            return EmojiIndexMap{};
        }
        return std::move(parsed).Value();
    }();
    return index;
}

}  // namespace fw::EmojiIndex
