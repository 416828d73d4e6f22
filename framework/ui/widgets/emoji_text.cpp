/*
 * Scans the text for known emoji tags at each mesh build and remembers them, then lets the base
 * text build its mesh unchanged.
 */
#include "framework/ui/widgets/emoji_text.h"

#include "framework/util/utf16.h"

namespace fw {

const engine::TypeInfo& EmojiText::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<EmojiText>("EmojiText", &engine::Text::StaticType());
    return info;
}

std::vector<EmojiText::Found> EmojiText::FindEmojis(std::string_view text, const EmojiIndexMap& index) {
    std::vector<Found> found;
    if (index.empty()) return found;
    auto isTagChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    // In "Hi [smile]" the bracket is at 3 and the tag ends at 9, giving index 3. A failed
    // candidate resumes one byte after its bracket, so "[[smile]" still finds the inner tag.
    for (std::size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && isTagChar(text[end])) ++end;
        if (end == at + 1 || end >= text.size() || text[end] != ']') continue;
        const std::string_view tag = text.substr(at, end - at + 1);
        if (auto it = index.find(tag); it != index.end()) {
            found.push_back({Utf16Length(text.substr(0, at)), it->second});
            // Resumes the search behind the closing bracket.
            at = end;
        }
    }
    return found;
}

void EmojiText::OnPopulateMesh(engine::VertexHelper& vh) {
    // With rich text off the list is emptied, so no tags linger from an earlier build.
    m_Emojis = RichText() ? FindEmojis(GetText(), EmojiIndex::Shared()) : std::vector<Found>{};
    engine::Text::OnPopulateMesh(vh);
}

}  // namespace fw
