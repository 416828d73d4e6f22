#pragma once
// Text: a graphic that draws a (rich) text in its rect with glyphs from the shared atlas; one
// component type for plain and higher-quality texts alike. Font sizes are canvas units.
// As a layout element it prefers the unwrapped width and, for its current width, the wrapped
// height. Character indexes and counts are UTF-16 units of the shown text (tags removed), and the
// mesh holds one quad (4 vertices: bottom-left, top-left, top-right, bottom-right) per unit.

#include <string>

#include "engine/core/field_table.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_generator.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
    TOVEX_COMPONENT_TYPE()

public:
    Text();

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    const std::string& FontName() const { return m_Settings.fontName; }
    void SetFontName(const std::string& name);
    int FontSize() const { return m_Settings.fontSize; }
    void SetFontSize(int size);
    bool Bold() const { return m_Settings.bold; }
    void SetBold(bool bold);
    float LineSpacing() const { return m_Settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool RichText() const { return m_Settings.richText; }
    void SetRichText(bool rich);
    TextAnchor Alignment() const { return m_Settings.alignment; }
    void SetAlignment(TextAnchor anchor);
    HorizontalWrapMode HorizontalOverflow() const { return m_Settings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_Settings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool BestFit() const { return m_Settings.bestFit; }
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);

    TexturePtr MainTexture() const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // Forgets the cached preferred sizes (they are recomputed on the next read).
    void MarkPreferredSizeStale() {
        m_PreferredValid = false;
        m_PreferredWidth = -1;
    }

    // UTF-16 units of the shown text.
    int CharacterCount() const;
    // The layout of the current text in the current rect (as the mesh was built).
    const TextLayout& CurrentLayout() const;
    // Local position of the caret before UTF-16 unit `index` (the end for index >= count): x,
    // and the bottom and top of its line.
    Vector3 CaretPosition(int index) const;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void OnRectTransformDimensionsChange() override;

private:
    void Changed();
    // Field-table accessors.
    std::string TextField() const { return m_Text; }
    void SetTextField(std::string text);
    std::string FontNameField() const { return m_Settings.fontName; }
    void SetFontNameField(std::string name);
    bool BestFitField() const { return m_Settings.bestFit; }
    void SetBestFitField(bool on) { SetBestFit(on, m_Settings.bestFitMinSize, m_Settings.bestFitMaxSize); }
    int BestFitMinField() const { return m_Settings.bestFitMinSize; }
    void SetBestFitMinField(int v) { SetBestFit(m_Settings.bestFit, v, m_Settings.bestFitMaxSize); }
    int BestFitMaxField() const { return m_Settings.bestFitMaxSize; }
    void SetBestFitMaxField(int v) { SetBestFit(m_Settings.bestFit, m_Settings.bestFitMinSize, v); }

    std::string m_Text;
    TextSettings m_Settings;
    mutable TextLayout m_Layout;
    mutable bool m_LayoutValid = false;
    mutable float m_PreferredWidth = -1;  // -1: not computed since the last change
    mutable float m_PreferredHeight = 0;
    mutable float m_PreferredForWidth = -1;
    mutable bool m_PreferredValid = false;
};

}  // namespace engine
