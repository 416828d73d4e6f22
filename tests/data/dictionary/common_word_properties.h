#pragma once
// The properties that the dictionary's common words (entries 0 to 17,631 of the merged order)
// must have, checked on plain word lists so that a test can also feed it a broken copy.

#include <string>
#include <vector>

namespace data::test {

// The words of each chunk in entry order, chunk 0 first; chunk 17 may run on past the common
// words (its first 632 entries are checked).
using ChunkWords = std::vector<std::vector<std::string>>;

// The chunk words as GetData builds them, for chunks 0 to 17.
ChunkWords ShippedCommonChunks();

// Every property that fails, each as "chunk N: property: what was found" (or "common words: ..."
// for one of the whole run); empty when every property holds.
std::vector<std::string> CommonWordFailures(const ChunkWords& chunks);

}  // namespace data::test
