/*
 * Copies literal text to the output and replaces items with formatted arguments in one pass. The
 * outer loop alternates between a literal run, which turns doubled braces into single ones, and
 * one item, read in the order index, alignment, format, closing brace. Both inner scans leave pos
 * on the brace that ended them, which the next step relies on. A syntax error throws, so no
 * partial text is returned.
 */
#include "framework/util/composite_format.h"

#include "engine/core/utf16.h"

namespace fw {
namespace {

// Indices and alignments stop growing at this bound, as the original runtime's parser did.
constexpr int kNumberLimit = 1000000;

[[noreturn]] void BadFormat() { throw FormatError("Input string was not in a correct format."); }

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size());
    const std::size_t len = format.size();
    std::size_t pos = 0;
    while (true) {
        char ch = 0;
        while (pos < len) {
            ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}') ++pos;
                else BadFormat();
            } else if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    ++pos;
                } else {
                    // Steps back onto the "{". Otherwise a text ending in a lone "{" would leave
                    // pos at len and pass for finished.
                    --pos;
                    break;
                }
            }
            out.push_back(ch);
        }
        if (pos == len) break;

        // An item: pos is at its "{".
        ++pos;
        // The index must follow the brace directly: "{ 0}" is refused, while spaces after the
        // index are skipped.
        if (pos == len || format[pos] < '0' || format[pos] > '9') BadFormat();
        int index = 0;
        do {
            // The limit in the loop condition keeps this below 10,000,000, so the int can't
            // overflow.
            index = index * 10 + (format[pos] - '0');
            if (++pos == len) BadFormat();
        } while (format[pos] >= '0' && format[pos] <= '9' && index < kNumberLimit);
        if (static_cast<std::size_t>(index) >= args.size()) {
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size "
                "of the argument list.");
        }
        while (pos < len && format[pos] == ' ') ++pos;

        bool leftAlign = false;
        int width = 0;
        if (pos < len && format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos == len) BadFormat();
            if (format[pos] == '-') {
                leftAlign = true;
                if (++pos == len) BadFormat();
            }
            if (format[pos] < '0' || format[pos] > '9') BadFormat();
            do {
                width = width * 10 + (format[pos] - '0');
                if (++pos == len) BadFormat();
            } while (format[pos] >= '0' && format[pos] <= '9' && width < kNumberLimit);
        }
        while (pos < len && format[pos] == ' ') ++pos;

        std::string itemFormat;
        if (pos < len && format[pos] == ':') {
            ++pos;
            while (true) {
                if (pos == len) BadFormat();
                ch = format[pos++];
                if (ch == '{') {
                    if (pos < len && format[pos] == '{') ++pos;
                    else BadFormat();
                } else if (ch == '}') {
                    // A doubled brace is taken first, so "{0:D2}}}" has the format "D2}" and the
                    // last brace closes the item.
                    if (pos < len && format[pos] == '}') {
                        ++pos;
                    } else {
                        --pos;
                        break;
                    }
                }
                itemFormat.push_back(ch);
            }
        }
        if (pos == len || format[pos] != '}') BadFormat();
        ++pos;

        const std::string text = ToText(args[static_cast<std::size_t>(index)], itemFormat);
        // Text wider than the alignment gives a negative pad and is kept whole. "{0,-5}" with "ab"
        // gives pad 3, added after the text.
        const int pad = width - engine::Utf16Length(text);
        if (pad > 0 && !leftAlign) out.append(static_cast<std::size_t>(pad), ' ');
        out += text;
        if (pad > 0 && leftAlign) out.append(static_cast<std::size_t>(pad), ' ');
    }
    return out;
}

}  // namespace fw
