/*
 * Turns a tagged string into positioned glyph quads and line boxes. Parse resolves tags into a
 * flat list of characters, each with its own pixel size, weight and colour; Layout then measures
 * them, breaks lines, stacks the line boxes by alignment and places one quad per UTF-16 unit.
 * LayoutText joins the two and, for best fit, repeats them at trial sizes without rasterising
 * before the final pass. StripRichText uses the same parser, so its idea of a tag agrees with the
 * layout's.
 */
#include "engine/ui/text_generator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/utf16.h"
#include "engine/ui/ui_font.h"

namespace engine {

namespace {

int Utf16Units(char32_t code) { return code >= 0x10000 ? 2 : 1; }

struct Style {
    float size;  // relative to the base size: the absolute size is size * base / sizeBase
    bool bold;
    std::optional<Color> color;
};

// A character after tag resolution. The size is already in pixels for the trial font size, so
// Parse must run again for each size tried.
struct Char {
    char32_t code;
    int sizePx;
    bool bold;
    std::optional<Color> color;
};

// Returns nothing for input it does not recognise, which makes Parse show the tag as text. Names
// are matched exactly, in lower case.
std::optional<Color> ParseColor(std::string_view v) {
    static const std::pair<std::string_view, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},     {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},   {"cyan", {0, 1, 1, 1}},        {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
    };
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        unsigned value = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
        // Parsing must reach the end, so a value with a stray non-hex character is rejected as a
        // whole.
        if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
        // Six digits get an opaque alpha: FF8000 becomes FF8000FF, which gives 1, 0.502, 0, 1.
        if (v.size() == 6) value = (value << 8) | 0xFF;
        return Color{((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
                     (value & 0xFF) / 255.0f};
    }
    for (const auto& [name, c] : kNames) {
        if (v == name) return c;
    }
    return std::nullopt;
}

// Splits the text into characters with their style; tags that parse are consumed.
std::vector<Char> Parse(std::string_view text, const TextSettings& s, int fontSize) {
    std::vector<Char> out;
    // The bottom entry is the untagged style and is not popped, so the stack always holds one
    // entry more than the list of open tags.
    std::vector<Style> stack{{1.0f, s.bold, std::nullopt}};
    std::vector<char> open;  // 'b', 'i', 's', 'c' in the order tags were opened
    // Scales tagged sizes along with the text in best fit. With font size 20, a size tag of 30 is
    // stored as 1.5; at a trial size of 10 the scale is 0.5 and the result is 15 pixels.
    const float scale = s.fontSize > 0 ? static_cast<float>(fontSize) / static_cast<float>(s.fontSize) : 1.0f;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (s.richText && text[pos] == '<') {
            const std::size_t close = text.find('>', pos);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(pos + 1, close - pos - 1);
                bool consumed = true;
                Style top = stack.back();
                // Tags opened after the matching one are closed with it: in "<b><i>x</b>" the
                // closing tag ends both. A later "</i>" then finds no partner, returns false and
                // is shown as text.
                auto pop = [&](char kind) {
                    auto it = std::find(open.rbegin(), open.rend(), kind);
                    if (it == open.rend()) return false;
                    // Closing pops back to the style before the matching opening tag.
                    const std::size_t depth = static_cast<std::size_t>(std::distance(it, open.rend())) - 1;
                    open.resize(depth);
                    stack.resize(depth + 1);
                    return true;
                };
                if (tag == "b") {
                    top.bold = true;
                    stack.push_back(top), open.push_back('b');
                } else if (tag == "i") {
                    // Pushes an unchanged style, so the tag is hidden and its closing tag has an
                    // entry to pop.
                    stack.push_back(top), open.push_back('i');
                } else if (tag.starts_with("size=")) {
                    float v = 0;
                    const std::string_view num = tag.substr(5);
                    auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
                    if (ec == std::errc() && p == num.data() + num.size() && v > 0) {
                        // Replaces the enclosing size instead of multiplying it, so nested size
                        // tags do not compound.
                        top.size = v / static_cast<float>(std::max(1, s.fontSize));
                        stack.push_back(top), open.push_back('s');
                    } else {
                        consumed = false;
                    }
                } else if (tag.starts_with("color=")) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        top.color = c;
                        stack.push_back(top), open.push_back('c');
                    } else {
                        consumed = false;
                    }
                } else if (tag == "/b") {
                    consumed = pop('b');
                } else if (tag == "/i") {
                    consumed = pop('i');
                } else if (tag == "/size") {
                    consumed = pop('s');
                } else if (tag == "/color") {
                    consumed = pop('c');
                } else {
                    consumed = false;
                }
                if (consumed) {
                    pos = close + 1;
                    continue;
                }
            }
        }
        // Also reached for a "<" that starts no accepted tag. Only that one character is output
        // and scanning resumes right after it, so in "<foo<b>" the inner tag still takes effect.
        // DecodeUtf8 moves pos past the character.
        const char32_t code = DecodeUtf8(text, pos);
        const Style& st = stack.back();
        // At least one pixel, however small the tag or the trial size.
        const int size = std::max(1, static_cast<int>(std::lround(st.size * static_cast<float>(s.fontSize) * scale)));
        out.push_back({code, size, st.bold, st.color});
    }
    return out;
}

// The fonts one layout uses, looked up once per (bold, size).
class FontSet {
public:
    explicit FontSet(const TextSettings& s) : m_Name(s.fontName), m_Bold(UiFont::BoldName(s.fontName)) {}
    UiFont* For(const Char& c) { return Get(c.bold, c.sizePx); }
    // A linear search is enough for the few combinations in one text. A null font is remembered as
    // well, so a failed lookup is not repeated.
    UiFont* Get(bool bold, int size) {
        for (const Entry& e : m_Fonts) {
            if (e.bold == bold && e.size == size) return e.font;
        }
        UiFont* f = UiFont::Get(bold ? m_Bold : m_Name, size);
        m_Fonts.push_back({bold, size, f});
        return f;
    }

private:
    struct Entry {
        bool bold;
        int size;
        UiFont* font;
    };
    std::string m_Name, m_Bold;
    std::vector<Entry> m_Fonts;
};

// A line break takes no width, a tab takes four spaces, and without a font the width is 0.
float Advance(FontSet& fonts, const Char& c) {
    UiFont* f = fonts.For(c);
    if (!f || c.code == U'\n') return 0;
    if (c.code == U'\t') return f->Metrics(U' ').advance * 4;
    return f->Metrics(c.code).advance;
}

// Works in a space where y points up, from the top line down. The returned width and height cover
// all lines, including those that truncation hides, which is what the best-fit test relies on.
TextLayout Layout(const std::vector<Char>& chars, const TextSettings& s, int fontSize, Rect rect, bool rasterise) {
    TextLayout out;
    out.fontSize = fontSize;
    FontSet fonts(s);
    UiFont* base = fonts.Get(s.bold, fontSize);
    const float baseLine = base ? base->LineHeight() : static_cast<float>(fontSize);
    const float baseAscent = base ? base->Ascent() : static_cast<float>(fontSize);
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = rect.width;

    // Line breaking: at the last space run before the overflowing character, or inside a word
    // that alone is wider than the rect.
    std::vector<float> advances(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) advances[i] = Advance(fonts, chars[i]);
    std::vector<std::size_t> starts{0};
    float pen = 0;
    std::size_t lastBreak = 0;  // index after the last space in the current line, 0 = none
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].code;
        if (c == U'\n') {
            starts.push_back(i + 1);
            pen = 0;
            lastBreak = 0;
            continue;
        }
        const std::size_t lineStart = starts.back();
        // Spaces never cause a break, so they may hang past the edge. Requiring i to be beyond the
        // line start keeps at least one character on each wrapped line, even in a rect narrower
        // than a glyph. The small tolerance absorbs rounding.
        if (wrap && c != U' ' && pen + advances[i] > maxWidth + 1e-3f && i > lineStart) {
            const std::size_t next = lastBreak > lineStart ? lastBreak : i;
            starts.push_back(next);
            pen = 0;
            // Characters moved to the new line must be counted again. With advances of 10 and a
            // width of 50, "aa bbb" overflows at the last b: the line restarts at index 3, the pen
            // becomes 20 for the two moved letters, and the last one brings it to 30.
            for (std::size_t k = next; k < i; ++k) pen += advances[k];
            lastBreak = 0;
        }
        pen += advances[i];
        if (c == U' ') lastBreak = i + 1;
    }

    // Line boxes.
    struct LineInfo {
        std::size_t begin, end;
        float width, height, ascent;
    };
    std::vector<LineInfo> lines;
    for (std::size_t l = 0; l < starts.size(); ++l) {
        LineInfo li{starts[l], l + 1 < starts.size() ? starts[l + 1] : chars.size(), 0, 0, 0};
        float w = 0, visibleW = 0;
        float lineH = 0, ascent = 0;
        for (std::size_t i = li.begin; i < li.end; ++i) {
            if (chars[i].code == U'\n') continue;
            w += advances[i];
            // Trailing spaces and tabs are left out of the line width, so they do not shift
            // centred or right-aligned text. Those between words count, because w has grown by the
            // time the next visible character arrives.
            if (chars[i].code != U' ' && chars[i].code != U'\t') visibleW = w;
            if (UiFont* f = fonts.For(chars[i])) {
                lineH = std::max(lineH, f->LineHeight());
                ascent = std::max(ascent, f->Ascent());
            }
        }
        li.width = visibleW;
        // The tallest font in the line sets its height. A line with no characters to measure uses
        // the base font, so blank lines keep their space.
        li.height = (lineH > 0 ? lineH : baseLine) * s.lineSpacing;
        li.ascent = ascent > 0 ? ascent : baseAscent;
        lines.push_back(li);
        out.width = std::max(out.width, li.width);
        out.height += li.height;
    }

    // Which lines show.
    std::size_t shown = lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0;
        shown = 0;
        for (const LineInfo& li : lines) {
            // Only whole lines show, and the first one that does not fit hides all after it.
            if (h + li.height > rect.height + 1e-3f) break;
            h += li.height;
            ++shown;
        }
    }
    float shownHeight = 0;
    for (std::size_t l = 0; l < shown; ++l) shownHeight += lines[l].height;

    // An alignment value of 5 gives column 2 and row 1: right, middle.
    const int column = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    float top = rect.yMax();
    // Uses the height of the shown lines only. In a rect from 0 to 100 with 40 shown, the first
    // line's top is 70 for the middle row and 40 for the bottom row.
    if (row == 1) top = rect.center().y + shownHeight / 2;
    else if (row == 2) top = rect.yMin() + shownHeight;

    const Color32 baseColor = Color32::From(s.color);
    int unit = 0;
    // Hidden lines are placed too, without visible glyphs, so that caret lookups by index still
    // find their quads and lines.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const LineInfo& li = lines[l];
        float x = rect.xMin();
        if (column == 1) x = rect.center().x - li.width / 2;
        else if (column == 2) x = rect.xMax() - li.width;
        const float baseline = top - li.ascent;
        out.lines.push_back({unit, top, li.height, li.width});
        for (std::size_t i = li.begin; i < li.end; ++i) {
            const Char& c = chars[i];
            GlyphQuad q;
            q.penX = x;
            q.advance = advances[i];
            q.line = static_cast<int>(l);
            // Default for spaces, line breaks and hidden glyphs: a point on the baseline with no
            // area.
            q.position = {x, baseline, 0, 0};
            Color32 color = baseColor;
            if (c.color) {
                Color tc = *c.color;
                // A colour tag replaces the text's colour but not its opacity: tag alpha 0.5 under
                // text alpha 0.5 gives 0.25, so tagged parts fade along with the rest.
                tc.a *= s.color.a;
                color = Color32::From(tc);
            }
            q.color = color;
            if (rasterise && l < shown && c.code != U' ' && c.code != U'\n' && c.code != U'\t') {
                if (UiFont* f = fonts.For(c)) {
                    const GlyphBitmap& g = f->Bitmap(c.code);
                    if (!g.empty) {
                        // The bitmap's top is measured up from the baseline. With baseline 50, top
                        // 12 and height 15, the quad starts at 47 and reaches 3 below the
                        // baseline.
                        q.position = {x + g.left, baseline + g.top - g.height, g.width, g.height};
                        q.uv = g.uv;
                        q.visible = true;
                    }
                }
            }
            out.quads.push_back(q);
            // A character above U+FFFF takes two units and needs a second, empty quad to keep
            // quads and units aligned. Its pen sits after the glyph and its advance is 0, so the
            // width is not counted twice.
            if (c.code >= 0x10000) {
                GlyphQuad second = q;
                second.visible = false;
                second.position = {q.position.x, q.position.y, 0, 0};
                second.penX = x + advances[i];
                second.advance = 0;
                out.quads.push_back(second);
            }
            unit += Utf16Units(c.code);
            x += advances[i];
        }
        top -= li.height;
    }
    return out;
}

}  // namespace

// Sizes and colours from the parse are dropped; only the characters are encoded again.
std::string StripRichText(std::string_view text) {
    TextSettings s;
    std::string out;
    for (const Char& c : Parse(text, s, s.fontSize)) AppendUtf8(out, c.code);
    return out;
}

TextLayout LayoutText(std::string_view text, const TextSettings& settings, Rect rect, bool rasterise) {
    if (!settings.bestFit) {
        return Layout(Parse(text, settings, settings.fontSize), settings, settings.fontSize, rect, rasterise);
    }
    // The largest size in [min, max] whose layout fits the rect (binary search on metrics only).
    int lo = std::max(1, settings.bestFitMinSize), hi = std::max(lo, settings.bestFitMaxSize), best = lo;
    TextSettings probe = settings;
    probe.verticalOverflow = VerticalWrapMode::Overflow;
    while (lo <= hi) {
        // The search assumes that if a size fits, smaller ones do too. For 10 to 40 it tries 25
        // first; if that fits, the range becomes 26 to 40, otherwise 10 to 24.
        const int mid = (lo + hi) / 2;
        const TextLayout l = Layout(Parse(text, settings, mid), probe, mid, rect, false);
        if (l.height <= rect.height + 1e-3f && l.width <= rect.width + 1e-3f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The chosen size is laid out with the caller's own overflow setting, and only this pass may
    // rasterise glyphs.
    return Layout(Parse(text, settings, best), settings, best, rect, rasterise);
}

}  // namespace engine
