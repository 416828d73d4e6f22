/*
 * Checks chunked dictionary keys against fixed tables and returns a line of text for each
 * mismatch. The chunks are flattened into one sequence in which position p is entry p % 1000 of
 * chunk p / 1000. That arithmetic holds only while every chunk but the last has 1000 keys, so the
 * chunk count and sizes are checked first and a mismatch there ends the run early. The later
 * checks do not stop at a failure: each adds to one shared Report, whose list is handed over at
 * the end.
 */
#include "tests/data/dictionary/five_letter_properties.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "data/dictionary/chunks/all_word_data_chunks.h"
#include "framework/util/utf16.h"

namespace data::test {
namespace {

// 38 chunks of 1000 keys and a last one of 384 make kTotal, 38 × 1000 + 384 = 38384. A changed
// word list needs these positions and the tables below changed together.
constexpr int kChunkCount = 39;
constexpr int kFirst = 17632;     // the first entry of the five-letter list
constexpr int kRunFirst = 18321;  // the ascending run, "aahed" to "zwick"
constexpr int kRunLast = 38373;
constexpr int kTotal = 38384;

struct Bounds {
    int chunk;
    std::string_view first;
    std::string_view last;
};

// The first and last key of chunks 17 to 38. Chunk 17 opens with a key of eight letters because
// the five-letter list starts only at its entry 632.
constexpr std::array<Bounds, 22> kBounds{{
    {17, "detritus", "adieu"}, {18, "chavs", "almas"}, {19, "almeh", "balch"}, {20, "baldy", "brank"},
    {21, "brans", "claro"},    {22, "clart", "depoy"}, {23, "deppy", "emeus"}, {24, "emyde", "fucks"},
    {25, "fucus", "haydn"},    {26, "hayed", "iliad"}, {27, "ilial", "kazak"}, {28, "kazan", "leuch"},
    {29, "leuco", "meeks"},    {30, "meers", "newie"}, {31, "newsy", "pasis"}, {32, "paske", "rafts"},
    {33, "rafvr", "sanfo"},    {34, "sanga", "snapy"}, {35, "snapp", "teaty"}, {36, "teats", "undro"},
    {37, "undub", "winey"},    {38, "winer", "avnet"},
}};

struct Placed {
    int position;
    std::string_view word;
};

// Keys at fixed places of the whole order; the first eight are the only five-character keys of
// the list with a character outside a to z.
constexpr std::array<Placed, 28> kPlaced{{
    {18426, "ac/dc"}, {19672, "at/wb"}, {22841, "dbm/m"}, {27023, "imap3"}, {28605, "l/cpl"},
    {29267, "lm/ft"}, {30706, "n/s/f"}, {33733, "rs232"},
    {17632, "mocky"}, {17999, "adieu"}, {18000, "chavs"}, {18321, "aahed"}, {20001, "baldr"},
    {20041, "bandi"}, {20042, "bandy"}, {20043, "bando"}, {21932, "cindi"}, {21935, "cyndy"},
    {22840, "dazes"}, {22842, "dbrad"}, {28604, "kwela"}, {28606, "laang"}, {30705, "mweru"},
    {30707, "naacp"}, {33732, "rrhea"}, {33734, "rsfsr"}, {38164, "wwops"}, {38165, "xdmcp"},
}};
// Counts from the front of kPlaced, so the eight keys with other characters must stay first there;
// a plain key moved among them would push a marked one out of the exemption.
constexpr std::size_t kMarkedCount = 8;
constexpr std::array<Placed, 3> kPlacedLate{{{38200, "xxiii"}, {38201, "zabra"}, {38373, "zwick"}}};

// Keys that stand next to each other, in this order.
const std::vector<std::vector<std::string_view>> kNeighbours{
    {"baldy", "baldr"}, {"bandi", "bandy", "bando"}, {"cindi", "cindy", "cyndi", "cyndy"},
    {"dazes", "dbm/m", "dbrad"}, {"kwela", "l/cpl", "laang"}, {"meier", "meyer"}, {"mhorr", "myall", "miami"},
    {"rrhea", "rs232", "rsfsr"}, {"skied", "skyed"}, {"sibyl", "sybil", "sybyl"}, {"winni", "winny", "wynny"},
    {"zwick", "gucci"}, {"meeks", "meers"},
};

// The ten keys after the run, at positions 38374 to 38383. They follow their own order, which is
// why the word order check stops at kRunLast.
constexpr std::array<std::string_view, 10> kClosing{"gucci", "prada", "cigna", "fedex", "sysco",
                                                    "jabil", "amgen", "aflac", "nucor", "avnet"};

// First letters of the chunks that state them, over their entries in the run.
const std::map<int, std::map<char, int>> kFirstLetters{
    {19, {{'a', 891}, {'b', 109}}},
    {30, {{'m', 706}, {'n', 294}}},
    {31, {{'n', 321}, {'o', 503}, {'p', 176}}},
    {32, {{'p', 892}, {'q', 74}, {'r', 34}}},
    {33, {{'r', 830}, {'s', 170}}},
    {34, {{'s', 1000}}},
    {35, {{'s', 729}, {'t', 271}}},
    {36, {{'t', 869}, {'u', 131}}},
    {37, {{'u', 266}, {'v', 370}, {'w', 364}}},
    {38, {{'w', 165}, {'x', 36}, {'z', 173}}},
};

bool IsPlainLetters(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Collects failures in the order they are found. A negative chunk number marks a property of the
// whole order and is written as "dictionary".
class Report {
public:
    void Fail(int chunk, std::string_view property, const std::string& found) {
        std::string where = chunk < 0 ? "dictionary" : "chunk " + std::to_string(chunk);
        m_Failures.push_back(where + ": " + std::string(property) + ": " + found);
    }
    // Moves the list out, so it is called once, as the last use of the report.
    std::vector<std::string> Take() { return std::move(m_Failures); }

private:
    std::vector<std::string> m_Failures;
};

// Writes a position as chunk:entry without padding: 24500 gives "24:500" and 20001 gives "20:1".
std::string Place(int position) { return std::to_string(position / 1000) + ":" + std::to_string(position % 1000); }

// The y keys and the first "i" and "li" keys of chunks 26, 27 and 29.
void CheckReadings(const ChunkWords& chunks, Report& report) {
    auto yKeys = [&](int chunk) {
        std::vector<int> at;
        for (std::size_t i = 0; i < chunks[chunk].size(); ++i) {
            if (chunks[chunk][i][0] == 'y') at.push_back(static_cast<int>(i));
        }
        return at;
    };
    // Gives the index of the first key with the prefix, or the chunk's size when there is none, so
    // a missing prefix shows up as 1000 in a full chunk.
    auto firstWith = [&](int chunk, std::string_view prefix) {
        const auto& words = chunks[chunk];
        const auto at = std::find_if(words.begin(), words.end(), [&](const std::string& w) { return w.starts_with(prefix); });
        return static_cast<int>(at - words.begin());
    };
    const std::vector<int> y26 = yKeys(26);
    // The size test comes first so that front() is never called on an empty list. Between 736 and
    // 741 stand five y keys that sort ahead of the first i key, which a plain alphabetical order
    // would not allow.
    if (y26.size() != 127 || y26.front() != 736 || firstWith(26, "i") != 741) {
        report.Fail(26, "y keys", std::to_string(y26.size()) + " from " + std::to_string(y26.empty() ? -1 : y26.front()) +
                                      ", first i key at " + std::to_string(firstWith(26, "i")));
    }
    const std::vector<int> y27 = yKeys(27);
    if (y27.size() != 90 || y27.front() != 171 || y27.back() != 371) {
        report.Fail(27, "y keys", std::to_string(y27.size()) + " at " + std::to_string(y27.empty() ? -1 : y27.front()) +
                                      " to " + std::to_string(y27.empty() ? -1 : y27.back()));
    }
    // The keys read as "i" end within chunk 27, so a y key in a later chunk was sorted by its own
    // letter. One failure per chunk names the first such key.
    for (int n = 28; n < kChunkCount; ++n) {
        if (!yKeys(n).empty()) report.Fail(n, "y keys", chunks[n][yKeys(n).front()]);
    }
    // A "ly" key sorts as "li", so one stands directly before the first real "li" key.
    if (firstWith(29, "ly") != 36 || firstWith(29, "li") != 37) {
        report.Fail(29, "first ly and li keys",
                    std::to_string(firstWith(29, "ly")) + " and " + std::to_string(firstWith(29, "li")));
    }
}

}  // namespace

// The first differing character after reading decides: "baldy" comes before "baldr" because i is
// less than r. If one word is a prefix of the other in this reading, the shorter goes first.
// "cindy" and "cyndi" both read as "cindi", so the raw comparison puts "cindy" first. Equal words
// give false both ways, which makes this a strict order.
bool WordOrderLess(std::string_view a, std::string_view b) {
    // Compared as unsigned char so that bytes above 127 sort after the letters whether or not char
    // is signed.
    auto read = [](char c) { return static_cast<unsigned char>(c == 'y' ? 'i' : c); };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (read(a[i]) != read(b[i])) return read(a[i]) < read(b[i]);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// Keeps the order of AllWordDataChunks and of the entries in each table, since the position checks
// depend on both. Only the keys are kept, as strings a test can alter.
ChunkWords ShippedChunks() {
    ChunkWords chunks;
    for (ChunkBuilder build : AllWordDataChunks()) {
        std::vector<std::string>& words = chunks.emplace_back();
        for (const auto& [key, record] : build()) words.emplace_back(key);
    }
    return chunks;
}

std::vector<std::string> FiveLetterFailures(const ChunkWords& chunks) {
    Report report;
    if (chunks.size() != kChunkCount) {
        report.Fail(-1, "chunk count", std::to_string(chunks.size()));
        return report.Take();
    }
    bool sized = true;
    for (int n = 0; n < kChunkCount; ++n) {
        const std::size_t expected = n == kChunkCount - 1 ? 384 : 1000;
        if (chunks[n].size() != expected) {
            report.Fail(n, "entry count", std::to_string(chunks[n].size()));
            sized = false;
        }
    }
    if (!sized) return report.Take();  // positions mean nothing in a chunk of the wrong size

    // Views into the strings of chunks, valid because chunks is not changed during the call.
    std::vector<std::string_view> all;
    for (const auto& words : chunks) all.insert(all.end(), words.begin(), words.end());
    auto at = [&](int position) { return all[static_cast<std::size_t>(position)]; };

    for (const Bounds& b : kBounds) {
        if (chunks[b.chunk].front() != b.first) report.Fail(b.chunk, "first key", chunks[b.chunk].front());
        if (chunks[b.chunk].back() != b.last) report.Fail(b.chunk, "last key", chunks[b.chunk].back());
    }
    std::set<std::string_view> marked;
    for (std::size_t i = 0; i < kMarkedCount; ++i) marked.insert(kPlaced[i].word);
    for (int p = kFirst; p < kTotal; ++p) {
        if (fw::Utf16Length(at(p)) != 5) report.Fail(p / 1000, "five characters", Place(p) + " " + std::string(at(p)));
        // The exemption goes by word alone; that a marked key also stands at its right place is
        // checked with kPlaced below.
        if (!IsPlainLetters(at(p)) && !marked.contains(at(p))) {
            report.Fail(p / 1000, "a to z", Place(p) + " " + std::string(at(p)));
        }
    }
    // The two tables differ in size and so in type; spans let one loop walk both.
    for (const auto& list : {std::span<const Placed>(kPlaced), std::span<const Placed>(kPlacedLate)}) {
        for (const Placed& placed : list) {
            if (at(placed.position) != placed.word) {
                report.Fail(placed.position / 1000, "key at " + Place(placed.position), std::string(at(placed.position)));
            }
        }
    }
    // Compares each key with its successor, also across chunk borders such as 23999 and 24000.
    // Because the order is strict, two equal neighbours fail here too. The failure is placed at
    // the first key of the pair.
    for (int p = kRunFirst; p < kRunLast; ++p) {
        if (!WordOrderLess(at(p), at(p + 1))) {
            report.Fail(p / 1000, "word order", Place(p) + " " + std::string(at(p)) + " before " + std::string(at(p + 1)));
        }
    }
    for (int i = 0; i < static_cast<int>(kClosing.size()); ++i) {
        if (at(kRunLast + 1 + i) != kClosing[i]) report.Fail(38, "closing names", std::string(at(kRunLast + 1 + i)));
    }
    for (const auto& [chunk, expected] : kFirstLetters) {
        std::map<char, int> found;
        // The upper bound cuts chunk 38 off at position 38373; for the others it is the end of the
        // chunk.
        for (int p = chunk * 1000; p < std::min(chunk * 1000 + 1000, kRunLast + 1); ++p) found[at(p)[0]] += 1;
        if (found != expected) {
            std::string text;
            for (const auto& [letter, count] : found) text += std::string(text.empty() ? "" : ", ") + letter + " " + std::to_string(count);
            report.Fail(chunk, "first letters", text);
        }
    }
    CheckReadings(chunks, report);

    std::map<std::string_view, int> where;
    int fives = 0;
    int plainFives = 0;
    for (int p = 0; p < kTotal; ++p) {
        // emplace keeps the first position of a repeated key, and the neighbour check below works
        // from that one.
        if (!where.emplace(at(p), p).second) report.Fail(p / 1000, "distinct keys", std::string(at(p)) + " twice");
        if (fw::Utf16Length(at(p)) == 5) {
            ++fives;
            plainFives += IsPlainLetters(at(p)) ? 1 : 0;
        }
    }
    // Counted over the whole order. The list itself supplies 38384 - 17632 = 20752 keys, which
    // leaves 1890 in the entries before it. Of the ten keys not made of plain letters, eight are
    // the marked ones and two stand earlier.
    if (fives != 22642 || plainFives != 22632) {
        report.Fail(-1, "five-character keys", std::to_string(fives) + ", " + std::to_string(plainFives) + " of a to z");
    }
    for (const auto& group : kNeighbours) {
        const auto first = where.find(group.front());
        bool together = first != where.end();
        for (std::size_t i = 1; together && i < group.size(); ++i) {
            const auto next = where.find(group[i]);
            // Word i of a group must stand i places after the first: "bandi" at 20041, "bandy" at
            // 20042, "bando" at 20043. A missing word fails the group in the same way.
            together = next != where.end() && next->second == first->second + static_cast<int>(i);
        }
        if (!together) report.Fail(-1, "neighbours", std::string(group.front()) + " to " + std::string(group.back()));
    }
    if (!where.contains("andor")) report.Fail(-1, "named keys", "andor missing");
    return report.Take();
}

}  // namespace data::test
