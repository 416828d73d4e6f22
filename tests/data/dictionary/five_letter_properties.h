#pragma once
// The properties that the dictionary's five-letter list (entries 17,632 to 38,383 of the merged
// order) and the whole merged order must have, checked on plain word lists so that a test can
// also feed it a broken copy.

#include <string>
#include <string_view>
#include <vector>

#include "tests/data/dictionary/common_word_properties.h"

namespace data::test {

// The word order of the ascending run: every "y" read as "i", compared by character code ("/" and
// digits before letters); of two words that read alike, the plain character order decides.
bool WordOrderLess(std::string_view a, std::string_view b);

// The chunk words as GetData builds them, for all chunks.
ChunkWords ShippedChunks();

// Every property that fails, each as "chunk N: property: what was found" (or "dictionary: ..."
// for one of the whole order); empty when every property holds.
std::vector<std::string> FiveLetterFailures(const ChunkWords& chunks);

}  // namespace data::test
