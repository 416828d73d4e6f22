#pragma once
// The emoji index: tag ("[smile]", brackets included) to its atlas cell. The file is tab-separated
// text with a header line; column 1 is the tag, columns 3, 4 and 5 the cell's x, y and size in
// texture coordinates (invariant decimal numbers). The process-wide index is read once, on first
// use, from the raw-assets folder's "Emoji/emoji.txt"; one that fails to load stays empty (logged),
// so tags stay text. No emoji atlas ships with the games, so the shipped index is empty.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace fw {

struct EmojiInfo {
    float x = 0;
    float y = 0;
    float size = 0;
    int len = 0;  // UTF-16 units of the tag
};

using EmojiIndexMap = std::map<std::string, EmojiInfo, std::less<>>;

namespace EmojiIndex {

// The entries of an index file's text; a line with too few columns or a number that does not
// parse is an error naming the line.
engine::Result<EmojiIndexMap> Parse(std::string_view text);
// The process-wide index (loaded on the first call).
const EmojiIndexMap& Shared();

}  // namespace EmojiIndex

}  // namespace fw
