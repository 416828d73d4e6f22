/*
 * Checks word lists against tables of expected facts and gathers a line of text for each mismatch
 * rather than stopping at the first. Each chunk is first checked alone for its size, end keys and
 * key lengths. Only when all sizes fit do the checks by position and across chunks follow, because
 * they index straight into the lists. The input is copied on entry, and the sets used later hold
 * views into that copy, so it must stay unchanged from then on.
 */
#include "tests/data/dictionary/common_word_properties.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "data/dictionary/chunks/all_word_data_chunks.h"
#include "framework/util/utf16.h"

namespace data::test {
namespace {

struct ChunkFacts {
    std::size_t entries;
    std::string_view first;
    std::string_view last;
    // How many keys have a length of exactly five; lengths here and below are those that Length
    // gives.
    int five;
    int minLength;
    int maxLength;
};

// Chunk 17 holds 632 common words; the five-letter list follows them.
constexpr std::array<ChunkFacts, 18> kChunks{{
    {1000, "the", "southern", 188, 1, 14},
    {1000, "fresh", "knife", 159, 2, 14},
    {1000, "resolve", "shine", 138, 2, 15},
    {1000, "norm", "wellbeing", 155, 2, 14},
    {1000, "validity", "quantum", 120, 2, 16},
    {1000, "optional", "premiere", 118, 2, 18},
    {1000, "desktop", "fasten", 102, 2, 17},
    {1000, "portrayal", "outgoing", 110, 2, 16},
    {1000, "midwestern", "sluggish", 112, 2, 17},
    {1000, "microbe", "ecologist", 80, 2, 16},
    {1000, "gloss", "wording", 84, 2, 18},
    {1000, "handlebar", "wastewater", 86, 2, 18},
    {1000, "pennant", "fatherhood", 85, 2, 18},
    {1000, "flattering", "synchronize", 96, 3, 17},
    {1000, "iodine", "transcendental", 70, 2, 18},
    {1000, "equestrian", "multimillionaire", 68, 3, 20},
    {1000, "providing", "monolith", 82, 3, 20},
    {632, "detritus", "centralization", 37, 3, 16},
}};

// The keys of each of chunks 0 to 5 at its shortest and at its longest length, in entry order.
const std::array<std::pair<std::vector<std::string>, std::vector<std::string>>, 6> kExtremes{{
    {{"a", "i"}, {"administration", "responsibility"}},
    {{"am", "ms", "ad", "hi"}, {"representative", "characteristic"}},
    {{"vs", "ie", "pc", "ah"}, {"africanamerican"}},
    {{"re", "uh"},
     {"administrative", "implementation", "infrastructure", "simultaneously", "accomplishment", "organizational"}},
    {{"ha"}, {"environmentalist"}},
    {{"ya"}, {"telecommunications"}},
}};

// Both numbers count from zero, and the index is the place within the chunk, not in the merged
// order.
struct Placed {
    int chunk;
    std::size_t index;
    std::string_view word;
};

// Keys at fixed places.
constexpr std::array<Placed, 17> kPlaced{{
    {0, 0, "the"},
    {0, 1, "be"},
    {0, 2, "and"},
    {0, 3, "of"},
    {0, 4, "a"},
    {0, 9, "i"},
    {0, 25, "not"},
    {0, 26, "n't"},
    {3, 197, "and/or"},
    {3, 567, "o'clock"},
    {7, 170, "saut\u00e9"},
    {10, 614, "y'all"},
    {10, 791, "his/her"},
    {14, 144, "he/she"},
    {15, 365, "institutionalization"},
    {16, 289, "uncharacteristically"},
    {17, 631, "centralization"},
}};
// The only keys with a character outside a to z.
constexpr std::array<std::string_view, 7> kMarked{
    "n't", "and/or", "o'clock", "saut\u00e9", "y'all", "his/her", "he/she"};

// Keys named as present, each with the run of chunks it stands in.
struct Named {
    // Both ends belong to the run. A word needs to stand in just one of its chunks, so {0, 5}
    // accepts a key found in chunk 3 alone.
    int firstChunk;
    int lastChunk;
    std::vector<std::string_view> words;
};
const std::array<Named, 4> kNamed{{
    {0, 0, {"thing", "child", "day", "place", "radio", "have", "do", "say"}},
    {0, 5, {"mr", "tv", "ie", "etc", "dna", "american", "african", "english", "christmas", "congress", "longterm",
            "selfesteem", "twentyfive", "africanamerican", "wellbeing", "twelve", "thirty", "color", "center",
            "theater", "labor", "neighborhood", "analyze", "catalog", "catalogue", "fulfill", "fulfil", "cafe", "oh",
            "yeah", "uh", "mmhmm", "uhhuh", "including", "used", "given", "running", "sales", "thanks", "better",
            "best", "others", "hello"}},
    {6, 12, {"midwestern", "highprofile", "threedimensional", "gdp", "phd", "hmm"}},
    {13, 17, {"fortyeight", "wellmeaning", "fouryearold", "welltodo"}},
}};

// Keys that no chunk holds ("andor" belongs to the five-letter list, not to the common words).
constexpr std::array<std::string_view, 15> kAbsent{
    "is", "are", "was", "were", "been", "has", "had", "does", "did",
    "things", "children", "days", "nt", "oclock", "andor"};

// Counts UTF-16 units, not bytes: "sauté" takes six bytes in UTF-8 but has length five, and the
// expected counts rely on that.
int Length(std::string_view word) { return fw::Utf16Length(word); }

// Works byte by byte, so the two bytes of an accented letter fail the range test just as an
// apostrophe, a slash or a capital does.
bool IsPlainLetters(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

class Report {
public:
    // A negative chunk number marks a property of the whole run and gives the prefix "common
    // words" instead of "chunk N".
    void Fail(int chunk, std::string_view property, const std::string& found) {
        std::string where = chunk < 0 ? "common words" : "chunk " + std::to_string(chunk);
        m_Failures.push_back(where + ": " + std::string(property) + ": " + found);
    }
    std::vector<std::string> Take() { return std::move(m_Failures); }

private:
    std::vector<std::string> m_Failures;
};

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

struct Classes {
    int shorter = 0;
    int five = 0;
    int longer = 0;
};

Classes Count(const std::vector<std::string>& words) {
    Classes classes;
    for (const std::string& w : words) {
        const int n = Length(w);
        (n < 5 ? classes.shorter : n == 5 ? classes.five : classes.longer) += 1;
    }
    return classes;
}

// A wrong size ends the check of this chunk, so its other facts go unreported. Past that point the
// list is known to hold entries, which front() and back() need.
void CheckChunk(int number, const std::vector<std::string>& words, Report& report) {
    const ChunkFacts& facts = kChunks[number];
    if (words.size() != facts.entries) {
        report.Fail(number, "entry count", std::to_string(words.size()));
        return;
    }
    if (words.front() != facts.first) report.Fail(number, "first key", words.front());
    if (words.back() != facts.last) report.Fail(number, "last key", words.back());
    const Classes classes = Count(words);
    if (classes.five != facts.five) report.Fail(number, "five-letter keys", std::to_string(classes.five));
    // Starts above every length in the table, whose largest is 20, so the first word replaces it.
    int shortest = 99;
    int longest = 0;
    for (const std::string& w : words) {
        shortest = std::min(shortest, Length(w));
        longest = std::max(longest, Length(w));
    }
    if (shortest != facts.minLength || longest != facts.maxLength) {
        report.Fail(number, "key lengths", std::to_string(shortest) + " to " + std::to_string(longest));
    }
    // The extremes are listed for chunks 0 to 5 only; a higher number would index past the end of
    // that table.
    if (number < static_cast<int>(kExtremes.size())) {
        std::vector<std::string> atShortest;
        std::vector<std::string> atLongest;
        for (const std::string& w : words) {
            if (Length(w) == shortest) atShortest.push_back(w);
            if (Length(w) == longest) atLongest.push_back(w);
        }
        // Compares whole lists in entry order, so two shortest keys that change places fail even
        // though the set of keys is the same.
        if (atShortest != kExtremes[number].first) report.Fail(number, "shortest keys", Join(atShortest));
        if (atLongest != kExtremes[number].second) report.Fail(number, "longest keys", Join(atLongest));
    }
}

}  // namespace

ChunkWords ShippedCommonChunks() {
    ChunkWords chunks;
    for (ChunkBuilder build : AllWordDataChunks()) {
        std::vector<std::string>& words = chunks.emplace_back();
        // Copies each key into a string of its own, so the lists outlive the table built here and
        // a caller can alter them.
        for (const auto& [key, record] : build()) words.emplace_back(key);
        // Stops once 18 chunks are taken. Chunk 17 stays whole here; the cut to its common words
        // happens in CommonWordFailures.
        if (chunks.size() == kChunks.size()) break;
    }
    return chunks;
}

std::vector<std::string> CommonWordFailures(const ChunkWords& chunks) {
    Report report;
    // The checks below name chunks up to 17 by number, so a shorter list can't be examined
    // further. Surplus chunks are ignored.
    if (chunks.size() < kChunks.size()) {
        report.Fail(-1, "chunk count", std::to_string(chunks.size()));
        return report.Take();
    }
    // The common words: all of chunks 0 to 16, the first 632 of chunk 17.
    ChunkWords common(chunks.begin(), chunks.begin() + kChunks.size());
    // Only ever shortens: a chunk 17 with fewer than 632 words must keep its size so that
    // CheckChunk reports it, rather than being padded with empty strings.
    if (common[17].size() > kChunks[17].entries) common[17].resize(kChunks[17].entries);
    bool sized = true;
    for (int n = 0; n < static_cast<int>(common.size()); ++n) {
        // One wrong size keeps this false for good, yet the loop goes on so that the failures of
        // the other chunks are reported too.
        sized = sized && common[n].size() == kChunks[n].entries;
        CheckChunk(n, common[n], report);
    }
    if (!sized) return report.Take();  // positions mean nothing in a chunk of the wrong size

    for (const Placed& placed : kPlaced) {
        const std::string& word = common[placed.chunk][placed.index];
        if (word != placed.word) {
            report.Fail(placed.chunk, "key at " + std::to_string(placed.index), word);
        }
    }
    for (std::string_view early : {"be", "have", "do", "say"}) {
        const auto at = std::find(common[0].begin(), common[0].end(), early);
        // A word that isn't found yields end(), at distance 1000, so this one comparison catches
        // both a missing word and one placed too late.
        if (at - common[0].begin() >= 20) report.Fail(0, "first 20 keys", std::string(early) + " missing");
    }
    const std::vector<std::string>& last = common[17];
    if (Length(last[626]) != 5) report.Fail(17, "last five-letter common word at 626", last[626]);
    // These five indexes are the rest of the 632 common words. Together with the check of 626 they
    // fix where the last five-letter common word stands.
    for (std::size_t i = 627; i < 632; ++i) {
        if (Length(last[i]) <= 5) report.Fail(17, "longer keys after 626", last[i]);
    }

    std::set<std::string_view> seen;
    std::set<std::string_view> marked;
    for (const std::vector<std::string>& words : common) {
        for (const std::string& w : words) {
            // insert reports false when the word was seen before, in this chunk or an earlier one,
            // so a word that occurs three times gives two failures.
            if (!seen.insert(w).second) report.Fail(-1, "distinct keys", w + " twice");
            if (!IsPlainLetters(w)) marked.insert(w);
            const int n = Length(w);
            // Across the whole run, length 1 belongs to "a" and "i" alone, no key has length 19,
            // and length 20 belongs to the two words named here.
            if ((n == 1 && w != "a" && w != "i") || n == 19 ||
                (n == 20 && w != "institutionalization" && w != "uncharacteristically")) {
                report.Fail(-1, "key lengths", w);
            }
        }
    }
    // Set equality works both ways: an unexpected marked key fails, and so does the loss of an
    // expected one. The message lists what was found, not the difference.
    if (marked != std::set<std::string_view>(kMarked.begin(), kMarked.end())) {
        std::vector<std::string> found(marked.begin(), marked.end());
        report.Fail(-1, "keys outside a to z", Join(found));
    }
    for (const Named& named : kNamed) {
        // Joins the words of the run into one set, so the lookup doesn't depend on which of its
        // chunks holds the word.
        std::set<std::string_view> run;
        for (int n = named.firstChunk; n <= named.lastChunk; ++n) run.insert(common[n].begin(), common[n].end());
        for (std::string_view word : named.words) {
            if (!run.contains(word)) {
                report.Fail(named.firstChunk, "named keys",
                            std::string(word) + " not up to chunk " + std::to_string(named.lastChunk));
            }
        }
    }
    // Needs the set filled by the loop over all common words above; words past entry 631 of chunk
    // 17 aren't in it.
    for (std::string_view word : kAbsent) {
        if (seen.contains(word)) report.Fail(-1, "absent keys", std::string(word) + " present");
    }

    std::vector<std::string> middle;
    for (int n = 6; n <= 12; ++n) middle.insert(middle.end(), common[n].begin(), common[n].end());
    const Classes middleClasses = Count(middle);
    const auto plainFives = std::count_if(middle.begin(), middle.end(),
                                          [](const std::string& w) { return Length(w) == 5 && IsPlainLetters(w); });
    // The seven chunks hold 7000 keys, while 560 + 657 + 5781 is 6998. The other two are "sauté"
    // and "y'all", which have length five but a character outside a to z, so they count in neither
    // the plain fives nor the other classes.
    if (middleClasses.shorter != 560 || middleClasses.longer != 5781 || plainFives != 657) {
        report.Fail(-1, "length classes of chunks 6 to 12",
                    std::to_string(middleClasses.shorter) + " shorter, " + std::to_string(plainFives) +
                        " five of a to z, " + std::to_string(middleClasses.longer) + " longer");
    }
    std::vector<int> late;
    for (int n = 13; n <= 17; ++n) {
        for (const std::string& w : common[n]) late.push_back(Length(w));
    }
    std::sort(late.begin(), late.end());
    // There are 4 * 1000 + 632 = 4632 lengths, an even number, so the median is the mean of the
    // sorted values at 2315 and 2316. Testing their sum against 16 asks for a median of 8 without
    // integer division rounding a half away.
    if (late[late.size() / 2 - 1] + late[late.size() / 2] != 16) {
        report.Fail(-1, "median length of chunks 13 to 17", std::to_string(late[late.size() / 2]));
    }
    return report.Take();
}

}  // namespace data::test
