// The object-graph codec against fixtures written by an independent implementation (the
// platform serialiser of Debian's mono, see tests/fixtures/asset_table/Generate.cs), and
// against truncated and mutated input.
#include "framework/runtime/asset_table_file.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/nrbf_reader.h"
#include "framework/runtime/nrbf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

fw::Bytes Fixture(const char* name) {
    // Resolved from this source file's own path, so it works from any working directory only if
    // the compiler was given an absolute path. An unreadable file gives empty bytes.
    auto path = std::filesystem::path(__FILE__).parent_path() / "../../fixtures/asset_table" / name;
    auto bytes = fw::IOHelper::ReadFileBytes(path.string());
    return bytes ? *bytes : fw::Bytes{};
}

// What Generate.cs writes into table.bin.
fw::SerializeDataRecord FixtureTable() {
    fw::SerializeDataRecord data;
    data.key = "ui/i18res/[EN]";
    data.buildTime = 638400000000000001LL;
    const std::string md5 = "d41d8cd98f00b204e9800998ecf8427e";
    // The units cover the edges of the number fields: a negative time, the largest 64-bit time and
    // the largest 32-bit size. The md5 text and the bundle names recur on purpose, since repeated
    // strings are what the writer has to share.
    data.abUnitArray = {
        {"ui/i18res/EN/main.bundle", {"ui/common.bundle", "fonts/base.bundle"}, md5, 638400000000000000LL, 123456},
        {"ui/common.bundle", {}, md5, -5, 99},
        {"fonts/base.bundle", {}, "0cc175b9c0f1b6a831c399e269772661", INT64_MAX, INT32_MAX},
    };
    // The list is optional, so it is assigned as a whole. One name holds non-ASCII letters, whose
    // length in UTF-8 bytes differs from the number of characters.
    data.assetDataArray = std::vector<fw::AssetDataRecord>{
        {"ui/i18res/EN/main.bundle", 0, 0}, {"ui/common.bundle", 1, 0}, {"fonts/base.bundle", 2, 0},
        {"homepanel", 0, 1},                {"Ünïcode 图标", 1, 1},      {"gamescene", 0, 2},
    };
    return data;
}

fw::Bytes Encode(const fw::SerializeDataRecord& data) {
    auto written = fw::WriteNrbf(fw::AssetTableToGraph(data));
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one. After a failure the caller gets empty bytes.
    EXPECT_TRUE(written.bytes) << written.error;
    return written.bytes ? *written.bytes : fw::Bytes{};
}

std::optional<fw::SerializeDataRecord> Decode(fw::ByteView bytes) {
    // Both stages can fail: a stream that is no graph and a graph that is no table each give an
    // empty optional.
    auto read = fw::ReadNrbf(bytes);
    if (!read.graph) return std::nullopt;
    return fw::AssetTableFromGraph(*read.graph).data;
}

TEST(Nrbf, ReadsTheIndependentTableFixture) {
    fw::Bytes bytes = Fixture("table.bin");
    ASSERT_FALSE(bytes.empty());
    auto read = fw::ReadNrbf(bytes);
    ASSERT_TRUE(read.graph) << read.error;
    // Libraries are looked up by the id used in the stream; at() throws if that id is absent.
    EXPECT_EQ(read.graph->libraries.at(2), "TovexFramework, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    auto table = fw::AssetTableFromGraph(*read.graph);
    ASSERT_TRUE(table.data) << table.error;
    EXPECT_EQ(*table.data, FixtureTable());
}

// The independent writer spends an object id on every repeated string reference, so its ids run
// ahead of ours; records, their order, their sizes and the sharing are the same. Our writer hands
// out ids in the order it meets objects, so re-encoding its graph gives our own bytes exactly.
TEST(Nrbf, WriterLaysOutRecordsAsTheIndependentFixture) {
    fw::Bytes theirs = Fixture("table.bin");
    fw::Bytes ours = Encode(FixtureTable());
    // Asserted, not just expected, because the std::equal at the end takes its range from ours and
    // would read past a shorter theirs.
    ASSERT_EQ(ours.size(), theirs.size());
    auto read = fw::ReadNrbf(theirs);
    ASSERT_TRUE(read.graph) << read.error;
    // Starts from the graph as read, with its foreign ids. Matching ours byte for byte shows that
    // the writer renumbers objects and does not carry over the ids it was given.
    auto rewritten = fw::WriteNrbf(*read.graph);
    ASSERT_TRUE(rewritten.bytes) << rewritten.error;
    EXPECT_EQ(*rewritten.bytes, ours);
    // Everything before the first repeated string matches byte for byte.
    EXPECT_TRUE(std::equal(ours.begin(), ours.begin() + 0x290, theirs.begin()));
}

TEST(Nrbf, ReadsNullsAndSharedReferences) {
    auto read = fw::ReadNrbf(Fixture("nulls.bin"));
    ASSERT_TRUE(read.graph) << read.error;
    const fw::NrbfGraph& graph = *read.graph;
    const fw::NrbfObject* root = graph.Find(graph.rootId);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(std::holds_alternative<fw::NrbfNull>(root->values[0]));  // null key
    // Values are found by member position. std::get throws if the value is not a reference, which
    // fails the test.
    const fw::NrbfObject* sparse = graph.Find(std::get<fw::NrbfRef>(root->values[2]).id);
    ASSERT_NE(sparse, nullptr);
    ASSERT_EQ(sparse->values.size(), 310u);
    for (std::size_t i = 0; i < sparse->values.size(); ++i) {
        // Three of 310 entries are set, leaving null runs of 3 (indexes 1 to 3) and 304 (5 to
        // 308). The second is too long for a one-byte count, so a short and a long run are both
        // covered.
        bool present = i == 0 || i == 4 || i == 309;
        EXPECT_EQ(std::holds_alternative<fw::NrbfRef>(sparse->values[i]), present) << i;
    }
    EXPECT_EQ(sparse->values[0], sparse->values[309]);  // one object, referenced twice
    const fw::NrbfObject* fifth = graph.Find(std::get<fw::NrbfRef>(sparse->values[4]).id);
    ASSERT_NE(fifth, nullptr);
    // The integer types are spelled out because variants compare equal only if they hold the same
    // alternative; -1 as another width would not match.
    EXPECT_EQ(fifth->values[1], fw::NrbfValue(std::int32_t{-1}));
    EXPECT_EQ(fifth->values[2], fw::NrbfValue(std::int16_t{INT16_MIN}));

    // Null entries do not make a table; the mapping says so instead of guessing.
    auto table = fw::AssetTableFromGraph(graph);
    EXPECT_FALSE(table.data);
    EXPECT_NE(table.error.find("TovexFramework.AssetData"), std::string::npos) << table.error;

    // Our writer keeps the nulls, the runs and the sharing.
    auto rewritten = fw::WriteNrbf(graph);
    ASSERT_TRUE(rewritten.bytes) << rewritten.error;
    // Equal size shows that the null runs were packed again; writing 307 nulls one by one would
    // make the output longer.
    EXPECT_EQ(rewritten.bytes->size(), Fixture("nulls.bin").size());
    auto again = fw::ReadNrbf(*rewritten.bytes);
    ASSERT_TRUE(again.graph) << again.error;
    const fw::NrbfObject* reread = again.graph->Find(std::get<fw::NrbfRef>(again.graph->Find(again.graph->rootId)->values[2]).id);
    ASSERT_NE(reread, nullptr);
    ASSERT_EQ(reread->values.size(), 310u);
    // Ids may have changed in rewriting, so the two entries are compared with each other and not
    // with the old id.
    EXPECT_EQ(reread->values[0], reread->values[309]);
}

TEST(Nrbf, RoundTripsTables) {
    // These tables separate an absent entry list from a present but empty one. The two must stay
    // distinct after a round trip, since they do not compare equal.
    fw::SerializeDataRecord empty;
    fw::SerializeDataRecord noEntries = FixtureTable();
    noEntries.assetDataArray.reset();
    fw::SerializeDataRecord emptyEntries;
    emptyEntries.assetDataArray.emplace();
    for (const auto& data : {FixtureTable(), empty, noEntries, emptyEntries}) {
        EXPECT_EQ(Decode(Encode(data)), data);
    }
    // Trailing bytes (a longer old file written over) are ignored.
    fw::Bytes bytes = Encode(FixtureTable());
    // Reading stops at the end of the message, so these extra bytes must neither fail the read nor
    // alter the table.
    bytes.insert(bytes.end(), {1, 2, 3, 0xFF});
    EXPECT_EQ(Decode(bytes), FixtureTable());
}

TEST(Nrbf, EveryTruncationFailsCleanly) {
    for (const char* name : {"table.bin", "nulls.bin"}) {
        fw::Bytes bytes = Fixture(name);
        // Stops short of the full size, so each length tried is a real cut. Even losing just the
        // last byte must fail, because a message has to be closed explicitly.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            auto read = fw::ReadNrbf(fw::ByteView(bytes).first(n));
            EXPECT_FALSE(read.graph) << name << " cut at " << n;
            EXPECT_FALSE(read.error.empty());
        }
    }
}

TEST(Nrbf, RandomMutationsNeverCrash) {
    // A fixed seed with plain remainders gives the same edits on each platform; the standard
    // distributions may differ between libraries.
    std::mt19937 random(20261227);
    int accepted = 0;
    for (const char* name : {"table.bin", "nulls.bin"}) {
        const fw::Bytes original = Fixture(name);
        for (int round = 0; round < 3000; ++round) {
            fw::Bytes bytes = original;
            int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits; ++e) {
                // Needs a non-empty buffer, as a remainder by zero is undefined. A round erases at
                // most four bytes, far fewer than a fixture holds.
                std::size_t at = random() % bytes.size();
                switch (random() % 4) {
                    case 0: bytes[at] = static_cast<std::uint8_t>(random()); break;
                    case 1: bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
                    // Erasing or inserting a byte shifts everything behind it, so later lengths
                    // and ids are read from the wrong place; the two cases above alter a byte
                    // where it stands.
                    case 2: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
                    default: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random())); break;
                }
            }
            auto read = fw::ReadNrbf(bytes);
            if (!read.graph) continue;
            ++accepted;
            fw::AssetTableFromGraph(*read.graph);  // may fail, must not crash
            fw::WriteNrbf(*read.graph);
        }
    }
    // If the reader refused every mutation, the mapping and the writer would never see damaged
    // graphs and the loop would prove little.
    EXPECT_GT(accepted, 0);  // some mutations only change values
}

TEST(Nrbf, HostileInputFailsBeforeAllocating) {
    auto header = [] { return fw::Bytes{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}; };
    auto with = [&](std::initializer_list<std::uint8_t> tail) {
        // Each case gets a fresh copy of the same valid header, so its failure comes from the
        // tail. The bad version case spells out all its bytes because its difference lies in the
        // header itself.
        fw::Bytes bytes = header();
        bytes.insert(bytes.end(), tail);
        return bytes;
    };
    struct Case {
        const char* name;
        fw::Bytes bytes;
    };
    // Counts and lengths in the input are claims. The huge string and the huge array announce far
    // more than the few bytes that follow, so they have to be refused before memory is set aside
    // for them.
    std::vector<Case> cases = {
        {"huge string", with({6, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 11})},
        {"overlong length prefix", with({6, 1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 11})},
        {"huge array", with({17, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 11})},
        {"negative array", with({17, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 11})},
        {"null run past the end", with({17, 1, 0, 0, 0, 2, 0, 0, 0, 13, 3, 11})},
        {"dangling reference", with({17, 1, 0, 0, 0, 1, 0, 0, 0, 9, 7, 0, 0, 0, 11})},
        {"repeated id", with({6, 1, 0, 0, 0, 1, 'a', 6, 1, 0, 0, 0, 1, 'b', 11})},
        {"class by unknown id", with({1, 1, 0, 0, 0, 9, 0, 0, 0, 11})},
        {"unknown record", with({21, 11})},
        {"no root", with({6, 2, 0, 0, 0, 1, 'a', 11})},
        {"no message end", with({6, 1, 0, 0, 0, 1, 'a'})},
        {"missing library", with({5, 1, 0, 0, 0, 1, 'C', 0, 0, 0, 0, 3, 0, 0, 0, 11})},
        {"bad version", fw::Bytes{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 11}},
    };
    // Strings nested in place one inside another, far deeper than any table.
    fw::Bytes deep = header();
    deep.insert(deep.end(), {12, 2, 0, 0, 0, 1, 'L', 5, 1, 0, 0, 0, 1, 'C', 1, 0, 0, 0, 1, 'm', 2, 2, 0, 0, 0});
    // Ids start at 3 because 1 and 2 are used in the opening bytes. Each id is split low byte
    // first: 2999 is 0x0BB7 and gives 0xB7, 0x0B. Two bytes are enough, as the ids stay below
    // 65536.
    for (std::int32_t id = 3; id < 3000; ++id) {
        deep.insert(deep.end(), {1, static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 0, 0, 1, 0, 0, 0});
    }
    cases.push_back({"deep nesting", deep});
    for (const Case& c : cases) {
        auto read = fw::ReadNrbf(c.bytes);
        EXPECT_FALSE(read.graph) << c.name;
        EXPECT_FALSE(read.error.empty()) << c.name;
    }
    // A plain string root, for contrast, reads.
    EXPECT_TRUE(fw::ReadNrbf(with({6, 1, 0, 0, 0, 1, 'a', 11})).graph);
}

TEST(Nrbf, WriterRefusesBrokenGraphs) {
    fw::NrbfGraph graph = fw::AssetTableToGraph(FixtureTable());
    // Each broken graph is a separate copy of a valid one with a single change, so a refusal has
    // one possible cause.
    fw::NrbfGraph noRoot = graph;
    noRoot.rootId = 999;
    EXPECT_FALSE(fw::WriteNrbf(noRoot).bytes);
    fw::NrbfGraph wrongType = graph;
    // The value would fit in 64 bits, yet the writer must refuse it: a value has to match its
    // member's declared type and is not widened.
    wrongType.objects.at(graph.rootId).values[3] = std::int32_t{1};  // m_BuildTime is an Int64
    EXPECT_FALSE(fw::WriteNrbf(wrongType).bytes);
    fw::NrbfGraph dangling = graph;
    dangling.objects.at(graph.rootId).values[1] = fw::NrbfRef{12345};
    auto result = fw::WriteNrbf(dangling);
    EXPECT_FALSE(result.bytes);
    // The message has to name the missing id, so that the broken reference can be found in a large
    // graph.
    EXPECT_NE(result.error.find("12345"), std::string::npos);
}

}  // namespace
