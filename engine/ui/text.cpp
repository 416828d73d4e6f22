/*
 * Holds a string with its settings and turns them into glyph quads, preferred sizes and caret
 * positions, all through LayoutText. Three results are cached separately: the layout for the
 * current rect, the unwrapped width, and the height for one particular width. Setters compare
 * first and then drop the caches their setting affects; the const readers fill them again on
 * demand. OnPopulateMesh forces a new layout and emits its quads, so the caret code and the mesh
 * share one set of quads.
 */
#include "engine/ui/text.h"

#include "engine/core/utf16.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_font.h"

namespace engine {

const TypeInfo& Text::StaticType() {
    // The entries are accessor pairs, so a write through the table passes the same checks and
    // cache resets as a call from code.
    static const TypeInfo info =
        TypeInfo::Make<Text>("Text", &Graphic::StaticType())
            .Property("text", &Text::TextField, &Text::SetTextField)
            .Property("font", &Text::FontNameField, &Text::SetFontNameField)
            .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
            .Property("bold", &Text::Bold, &Text::SetBold)
            .Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing)
            .Property("richText", &Text::RichText, &Text::SetRichText)
            .Property("alignment", &Text::Alignment, &Text::SetAlignment)
            .Property("horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow)
            .Property("verticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow)
            .Property("bestFit", &Text::BestFitField, &Text::SetBestFitField)
            .Property("bestFitMinSize", &Text::BestFitMinField, &Text::SetBestFitMinField)
            .Property("bestFitMaxSize", &Text::BestFitMaxField, &Text::SetBestFitMaxField);
    return info;
}

Text::Text() { m_Color = Color::Black(); }

// For changes that can alter the measured size: it drops both the layout and the preferred sizes
// before marking the graphic dirty.
void Text::Changed() {
    m_LayoutValid = false;
    m_PreferredValid = false;
    m_PreferredWidth = -1;
    SetAllDirty();
}

void Text::SetText(const std::string& text) {
    if (text == m_Text) return;
    m_Text = text;
    Changed();
}

void Text::SetFontName(const std::string& name) {
    if (name == m_Settings.fontName) return;
    m_Settings.fontName = name;
    Changed();
}

void Text::SetTextField(std::string text) { SetText(text); }
void Text::SetFontNameField(std::string name) { SetFontName(name); }

void Text::SetFontSize(int size) {
    if (size < 1) size = 1;
    if (size == m_Settings.fontSize) return;
    m_Settings.fontSize = size;
    Changed();
}

void Text::SetBold(bool bold) {
    if (bold == m_Settings.bold) return;
    m_Settings.bold = bold;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == m_Settings.lineSpacing) return;
    m_Settings.lineSpacing = spacing;
    Changed();
}

void Text::SetRichText(bool rich) {
    if (rich == m_Settings.richText) return;
    m_Settings.richText = rich;
    Changed();
}

void Text::SetAlignment(TextAnchor anchor) {
    if (anchor == m_Settings.alignment) return;
    m_Settings.alignment = anchor;
    // Alignment only shifts lines within the rect, so the preferred sizes stay valid and only the
    // vertices need rebuilding.
    m_LayoutValid = false;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == m_Settings.horizontalOverflow) return;
    m_Settings.horizontalOverflow = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == m_Settings.verticalOverflow) return;
    m_Settings.verticalOverflow = mode;
    Changed();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    if (on == m_Settings.bestFit && minSize == m_Settings.bestFitMinSize && maxSize == m_Settings.bestFitMaxSize) return;
    m_Settings.bestFit = on;
    m_Settings.bestFitMinSize = minSize;
    m_Settings.bestFitMaxSize = maxSize;
    Changed();
}

TexturePtr Text::MainTexture() const { return UiGlyphAtlas::Instance().GetTexture(); }

void Text::OnRectTransformDimensionsChange() {
    // The preferred sizes need no reset: the width does not depend on the rect, and
    // PreferredHeight compares the width it was computed for.
    m_LayoutValid = false;
    Graphic::OnRectTransformDimensionsChange();
}

float Text::PreferredWidth() const {
    if (m_PreferredWidth < 0) {
        TextSettings s = m_Settings;
        // With wrapping off, the empty rect passed below puts no limit on the lines, so the result
        // is the widest line between explicit line breaks. Nothing is rasterised for a
        // measurement.
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        s.verticalOverflow = VerticalWrapMode::Overflow;
        s.bestFit = false;
        m_PreferredWidth = LayoutText(m_Text, s, {0, 0, 0, 0}, false).width;
    }
    return m_PreferredWidth;
}

float Text::PreferredHeight() const {
    const float width = GetRectTransform().GetRect().width;
    // Wrapping makes the height depend on the width, so the width is part of the cache key. Empty
    // text still measures one line high.
    if (!m_PreferredValid || width != m_PreferredForWidth) {
        TextSettings s = m_Settings;
        s.verticalOverflow = VerticalWrapMode::Overflow;
        s.bestFit = false;
        const TextLayout l = LayoutText(m_Text, s, {0, 0, width, 0}, false);
        m_PreferredHeight = l.height;
        m_PreferredForWidth = width;
        m_PreferredValid = true;
    }
    return m_PreferredHeight;
}

int Text::CharacterCount() const {
    // Counts with the same tag rules as the layout: "<b>a</b>" gives 1, and a character above
    // U+FFFF counts 2.
    return m_Settings.richText ? Utf16Length(StripRichText(m_Text)) : Utf16Length(m_Text);
}

const TextLayout& Text::CurrentLayout() const {
    if (!m_LayoutValid) {
        TextSettings s = m_Settings;
        s.color = m_Color;
        m_Layout = LayoutText(m_Text, s, GetRectTransform().GetRect(), true);
        m_LayoutValid = true;
    }
    return m_Layout;
}

Vector3 Text::CaretPosition(int index) const {
    const TextLayout& l = CurrentLayout();
    const Rect r = GetRectTransform().GetRect();
    // Alignment values run in rows of three, so the remainder is the column: 0 left, 1 centre, 2
    // right.
    const int column = static_cast<int>(m_Settings.alignment) % 3;
    const float lineStartX = column == 0 ? r.xMin() : column == 1 ? r.center().x : r.xMax();
    if (l.lines.empty()) return {lineStartX, r.yMax() - static_cast<float>(m_Settings.fontSize), r.yMax()};
    // The layout has one quad per UTF-16 unit, line breaks included, so the index addresses the
    // quads directly. A negative index falls through to the end position.
    if (index >= 0 && index < static_cast<int>(l.quads.size())) {
        const GlyphQuad& q = l.quads[static_cast<std::size_t>(index)];
        const TextLine& line = l.lines[static_cast<std::size_t>(q.line)];
        return {q.penX, line.top - line.height, line.top};
    }
    const TextLine& line = l.lines.back();
    // For "ab" plus a line break there are 3 quads and the last line starts at unit 3, so the
    // caret goes to the line start. Otherwise it goes after the last quad; the second half of a
    // surrogate pair has its pen at the right edge and no advance, so the sum still holds.
    const int count = static_cast<int>(l.quads.size());
    // After a final line break the caret starts the empty last line.
    const float x = (count == 0 || line.startChar == count) ? lineStartX : l.quads.back().penX + l.quads.back().advance;
    return {x, line.top - line.height, line.top};
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    // The quads carry colours copied from m_Color, which the valid flag does not track, so a
    // cached layout could hold an old colour.
    m_LayoutValid = false;
    const TextLayout& l = CurrentLayout();
    // Quads without a visible glyph are emitted too, with zero area. Skipping them would break the
    // mapping from unit to vertices, where unit 5 owns vertices 20 to 23.
    for (const GlyphQuad& q : l.quads) {
        const Rect p = q.position, uv = q.uv;
        const UIVertex quad[4] = {
            {{p.xMin(), p.yMin(), 0}, q.color, {uv.xMin(), uv.yMin()}, {}},
            {{p.xMin(), p.yMax(), 0}, q.color, {uv.xMin(), uv.yMax()}, {}},
            {{p.xMax(), p.yMax(), 0}, q.color, {uv.xMax(), uv.yMax()}, {}},
            {{p.xMax(), p.yMin(), 0}, q.color, {uv.xMax(), uv.yMin()}, {}},
        };
        vh.AddUIVertexQuad(quad);
    }
}

}  // namespace engine
