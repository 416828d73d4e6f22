#pragma once
// HyperLinkText: a text whose <a href=ADDRESS>words</a> links are drawn in hyperlinkColor and
// open their address in the system's browser when clicked (http and https addresses only; others
// are refused with a warning). SetLinkText takes the marked-up text; the text shown is the
// processed one, with each link turned into a colour tag.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/delegate.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"

namespace fw {

class HyperLinkText : public engine::Text, public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr int perCharVerCount = 4;
    static constexpr std::string_view colorStartStr = "<color=#";
    static constexpr std::string_view colorMidStr = ">";
    static constexpr std::string_view colorEndStr = "</color>";

    // One character's rectangle, local units of the text.
    struct ClickAreas {
        float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    };
    struct HyperlinkInfo {
        // 4 x the visible characters before the link (white space before it not counted) and
        // 4 x the same count after its text (white space inside it counted), tags excluded.
        int startIndex = 0;
        int endIndex = 0;
        std::string linkUrl;
        std::vector<ClickAreas> clickAreas;
        // The link's characters in the shown text (UTF-16 units, tags removed): the quads that
        // the click areas come from.
        int firstChar = 0;
        int endChar = 0;
    };

    engine::Color hyperlinkColor{0, 0, 1, 1};

    // Raised with a link's address when the link is clicked.
    engine::ListenerList<const std::string&>& onHrefClick() { return onHrefClickCB; }

    // Processes `text` (filling hrefInfos) and shows the result.
    void SetLinkText(const std::string& text);
    const std::string& linkText() const { return m_LinkText; }
    // The processed text of `text`, with hrefInfos filled for it.
    std::string GetDealedText(std::string_view text);
    const std::vector<HyperlinkInfo>& hrefInfos() const { return m_HrefInfos; }

    void OnPointerClick(engine::PointerEventData& e) override;
    // The first link whose area holds the local point strictly inside raises onHrefClick; false
    // when none does.
    bool ClickAt(engine::Vector2 local);

    // Opens http and https addresses in the browser; false (warning logged) for anything else.
    static bool OpenLink(std::string_view url);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    std::string ColorHex() const;
    std::string LinkTextField() const { return m_LinkText; }
    void SetLinkTextField(std::string text) { SetLinkText(text); }

    std::string m_LinkText;
    std::vector<HyperlinkInfo> m_HrefInfos;
    engine::ListenerList<const std::string&> onHrefClickCB;
    engine::Delegate<void(const std::string&)> m_OpenListener;
};

}  // namespace fw
