#pragma once
// EmojiText: a text that finds its bracketed emoji tags ("[smile]") in the emoji index on each
// mesh build. Without an emoji atlas (none ships) the tags are drawn as the text they are.

#include <vector>

#include "engine/core/field_table.h"
#include "engine/ui/text.h"
#include "framework/ui/widgets/emoji_index.h"

namespace fw {

class EmojiText : public engine::Text {
    TOVEX_COMPONENT_TYPE()

public:
    struct Found {
        int index = 0;  // UTF-16 unit where the tag starts
        EmojiInfo info;
    };

    // The tags of `text` that `index` holds (rich text only), in order.
    static std::vector<Found> FindEmojis(std::string_view text, const EmojiIndexMap& index);
    // The tags found at the last mesh build.
    const std::vector<Found>& emojis() const { return m_Emojis; }

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    std::vector<Found> m_Emojis;
};

}  // namespace fw
