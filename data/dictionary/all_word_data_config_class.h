#pragma once

#include <string_view>

namespace data {

// The record of one dictionary word. `wordId` views the chunk's constant text, the same text as
// the entry's key; it lives as long as the program. A record never changes once made.
class AllWordDataConfigClass {
public:
    explicit AllWordDataConfigClass(std::string_view word) : wordId(word) {}

    const std::string_view wordId;
};

}  // namespace data
