/*
 * Rewrites link markup into coloured rich text and makes the link glyphs clickable. SetLinkText
 * stores the source and has GetDealedText replace each link with a coloured run and record its
 * character range. The next mesh build turns those ranges into rectangles, which OnPointerClick
 * tests through ClickAt. A hit raises onHrefClickCB, where the listener added in OnEnable opens
 * web links. Ranges are counted in UTF-16 units, although the patterns match bytes of UTF-8.
 */
#include "framework/ui/widgets/hyper_link_text.h"

// Must precede the PCRE2 header: it makes the generic function names and PCRE2_SPTR refer to the
// 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/util/utf16.h"

namespace fw {

namespace {

// A pattern compiled once with "." matching line breaks and Unicode classes; matches are byte
// ranges of UTF-8 text.
class Pattern {
public:
    explicit Pattern(const char* pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        m_Code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_DOTALL, &error, &offset, nullptr));
        // Patterns are literals in this file, so a failed compile is a programming error and not
        // bad input.
        if (!m_Code) throw std::logic_error("link pattern does not compile");
    }
    struct Match {
        std::size_t start = 0, end = 0;
        std::vector<std::pair<std::size_t, std::size_t>> groups;  // group 1.. as byte ranges
    };
    // Every match in order (an empty match moves on by one character).
    std::vector<Match> All(std::string_view text) const {
        std::vector<Match> out;
        std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> data(
            pcre2_match_data_create_from_pattern(m_Code.get(), nullptr), pcre2_match_data_free);
        std::size_t at = 0;
        while (at <= text.size()) {
            const int rc = pcre2_match(m_Code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), at, 0,
                                       data.get(), nullptr);
            // Negative codes cover both no match and an error. Malformed UTF-8 is such an error,
            // so it ends the search and the caller gets the matches found so far.
            if (rc < 0) break;
            const PCRE2_SIZE* v = pcre2_get_ovector_pointer(data.get());
            Match m{v[0], v[1], {}};
            // The return code is one more than the highest group that took part, so trailing
            // groups that did not match are absent from the list.
            for (int g = 1; g < rc; ++g) m.groups.emplace_back(v[2 * g], v[2 * g + 1]);
            out.push_back(std::move(m));
            at = v[1] > v[0] ? v[1] : v[1] + 1;
        }
        return out;
    }

private:
    struct CodeFree {
        void operator()(pcre2_code* c) const { pcre2_code_free(c); }
    };
    std::unique_ptr<pcre2_code, CodeFree> m_Code;
};

// Group 1 is the address, which ends at white space or the closing bracket; quotes around it would
// stay part of it. Group 2 is the link text, taken lazily so that it stops at the first closing
// tag and two links on a line stay separate.
const Pattern& HrefPattern() {
    static const Pattern p(R"(<a href=([^>\n\s]+)>(.*?)(</a>))");
    return p;
}

// Any text between angle brackets counts as a tag, whether or not the rich text renderer knows it.
// At least one character must lie between the brackets.
const Pattern& TagPattern() {
    static const Pattern p("<.+?>");
    return p;
}

// UTF-16 units of the tag matches in `text`.
int TagUnits(std::string_view text) {
    int units = 0;
    for (const Pattern::Match& m : TagPattern().All(text)) units += Utf16Length(text.substr(m.start, m.end - m.start));
    return units;
}

bool IsWhiteSpace(char32_t c) {
    // The zero-width space 0x200B lies just beyond the 0x2000 range and counts as visible.
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// UTF-16 units of `text` that are not white space.
int NonWhiteUnits(std::string_view text) {
    int units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // DecodeUtf8 advances pos, which is why the loop header has no step.
        const char32_t c = engine::DecodeUtf8(text, pos);
        // A code point above 0xFFFF takes a surrogate pair, so it counts as two units.
        if (!IsWhiteSpace(c)) units += c > 0xFFFF ? 2 : 1;
    }
    return units;
}

std::string_view Slice(std::string_view text, std::pair<std::size_t, std::size_t> range) {
    return text.substr(range.first, range.second - range.first);
}

}  // namespace

const engine::TypeInfo& HyperLinkText::StaticType() {
    // linkText goes through accessor functions, while hyperlinkColor is bound straight to its
    // member.
    static const engine::TypeInfo info = engine::TypeInfo::Make<HyperLinkText>("HyperLinkText", &engine::Text::StaticType())
                                             .Property("linkText", &HyperLinkText::LinkTextField, &HyperLinkText::SetLinkTextField)
                                             .Field("hyperlinkColor", &HyperLinkText::hyperlinkColor);
    return info;
}

std::string HyperLinkText::ColorHex() const {
    // The fraction is cut off, not rounded: 0.5 gives 127.5 and so 7F. Clamping keeps each channel
    // to two hex digits.
    auto byte = [](float channel) { return static_cast<unsigned>(std::clamp(channel * 255.0f, 0.0f, 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(hyperlinkColor.r), byte(hyperlinkColor.g), byte(hyperlinkColor.b),
                       byte(hyperlinkColor.a));
}

// Two positions run side by side: c leaves out white space in the text between links and feeds the
// vertex indices, while shown counts it and feeds the glyph range used for clicks. Inside a link
// both count white space.
std::string HyperLinkText::GetDealedText(std::string_view text) {
    // The old ranges and their click areas go first; the new entries have no click areas until the
    // next mesh build.
    m_HrefInfos.clear();
    std::string out;
    std::size_t i = 0;
    int c = 0;      // visible characters so far (the index rule)
    int shown = 0;  // characters of the shown text so far (tags removed)
    // The colour is written into the text here, so a later change of hyperlinkColor shows only
    // after the text is processed again.
    const std::string hex = ColorHex();
    for (const Pattern::Match& m : HrefPattern().All(text)) {
        const std::string_view before = text.substr(i, m.start - i);
        out.append(before);
        out.append(colorStartStr).append(hex).append(colorMidStr);
        // For "Hi " before a link reading "go", p is 0 + 2 - 0 = 2, so the vertex range runs from
        // 2 to 4 times perCharVerCount.
        const int p = c + NonWhiteUnits(before) - TagUnits(before);
        const std::string_view t = Slice(text, m.groups.at(1));
        const int tLength = Utf16Length(t);
        const int q = TagUnits(t);
        HyperlinkInfo info;
        info.startIndex = perCharVerCount * p;
        info.endIndex = perCharVerCount * (p + tLength - q);
        info.linkUrl = std::string(Slice(text, m.groups.at(0)));
        // In the same example the space counts, so firstChar is 3 and endChar is 5, one past the
        // last link character.
        shown += Utf16Length(before) - TagUnits(before);
        info.firstChar = shown;
        shown += tLength - q;
        info.endChar = shown;
        m_HrefInfos.push_back(std::move(info));
        out.append(t).append(colorEndStr);
        c = p + tLength - q;
        i = m.end;
    }
    // Without any link i is still 0 and the text comes back unchanged.
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

void HyperLinkText::SetLinkText(const std::string& text) {
    m_LinkText = text;
    // GetDealedText runs before SetText is entered, so the link ranges already fit the new text
    // when a rebuild follows.
    SetText(GetDealedText(text));
}

void HyperLinkText::OnPopulateMesh(engine::VertexHelper& vh) {
    // The base call comes first because the layout read below belongs to this build.
    engine::Text::OnPopulateMesh(vh);
    const engine::TextLayout& layout = CurrentLayout();
    const int count = static_cast<int>(layout.quads.size());
    for (HyperlinkInfo& info : m_HrefInfos) {
        info.clickAreas.clear();
        // The upper bound is cut to the quad count, as the layout may hold fewer quads than the
        // link has characters.
        for (int k = info.firstChar; k < std::min(info.endChar, count); ++k) {
            const engine::GlyphQuad& q = layout.quads[static_cast<std::size_t>(k)];
            if (!q.visible) continue;
            // One rectangle per glyph lets a link that wraps onto another line stay clickable
            // without covering the space between its parts.
            info.clickAreas.push_back({q.position.xMin(), q.position.xMax(), q.position.yMin(), q.position.yMax()});
        }
    }
}

bool HyperLinkText::ClickAt(engine::Vector2 local) {
    for (const HyperlinkInfo& info : m_HrefInfos) {
        for (const ClickAreas& a : info.clickAreas) {
            // The borders themselves do not count as a hit.
            if (local.x > a.xMin && local.x < a.xMax && local.y > a.yMin && local.y < a.yMax) {
                const std::string url = info.linkUrl;  // the listeners may change the text
                onHrefClickCB.Invoke(url);
                // Returning at once is required: a listener that calls SetLinkText clears
                // m_HrefInfos, which leaves the loop's references dangling.
                return true;
            }
        }
    }
    return false;
}

void HyperLinkText::OnPointerClick(engine::PointerEventData& e) {
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), e.position,
                                                                          e.PressEventCamera(), local)) {
        // Without a local point there is nothing to test, so the click is dropped.
        return;
    }
    ClickAt(local);
}

bool HyperLinkText::OpenLink(std::string_view url) {
    auto hasScheme = [url](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t k = 0; k < scheme.size(); ++k) {
            const char ch = url[k];
            if ((ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch) != scheme[k]) return false;
        }
        return true;
    };
    if (!hasScheme("http://") && !hasScheme("https://")) {
        engine::log::Warning("HyperLinkText: refused to open a link that is not http or https: {}", url);
        return false;
    }
    engine::OpenUrl(url);
    // True means the address was handed to the opener, not that a page was shown.
    return true;
}

void HyperLinkText::OnEnable() {
    engine::Text::OnEnable();
    // The delegate is kept in a member so that OnDisable can remove this very listener. The unary
    // plus turns the lambda into a plain function pointer, so it holds no reference to this
    // object.
    m_OpenListener = engine::Delegate<void(const std::string&)>::Function(
        +[](const std::string& url) { (void)HyperLinkText::OpenLink(url); });
    // AddUnique keeps a repeated enable from opening a link twice.
    onHrefClickCB.AddUnique(m_OpenListener);
}

void HyperLinkText::OnDisable() {
    // Only the opening listener goes; others on the event stay subscribed while the component is
    // disabled.
    onHrefClickCB.Remove(m_OpenListener);
    engine::Text::OnDisable();
}

}  // namespace fw
