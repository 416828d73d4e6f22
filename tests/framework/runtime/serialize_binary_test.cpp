/*
 * Writes asset tables as binary graphs and reads them back, from a path and from a stream. A table
 * is turned into a graph, written, read as a graph and turned back into a table for comparison, so
 * both conversions are tested along with the file access. The failure test counts log messages,
 * since each kind of bad input has its own wording.
 */
#include "framework/runtime/asset_table_file.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/serialize_helper.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Builds a table with the given number of units. The asset list is present but empty, so a round
// trip must keep that apart from an absent list.
fw::SerializeDataRecord Table(std::string key, std::size_t units) {
    fw::SerializeDataRecord data;
    data.key = std::move(key);
    for (std::size_t i = 0; i < units; ++i) {
        data.abUnitArray.push_back({"bundle" + std::to_string(i), {}, "md5", 1, 2});
    }
    data.assetDataArray.emplace();
    return data;
}

// Failing to read the graph and failing to turn it into a table both end as nullopt, which never
// equals a real table.
std::optional<fw::SerializeDataRecord> AsTable(const std::optional<fw::NrbfGraph>& graph) {
    if (!graph) return std::nullopt;
    return fw::AssetTableFromGraph(*graph).data;
}

TEST(SerializeBinary, ShorterGraphOverLongerFileKeepsTheTailAndReadsTheNewGraph) {
    tovex_test::TempDir dir;
    const std::string path = (dir / "asset_bindle_config.bin").string();
    ASSERT_TRUE(fw::SerializeHelper::SerializeBinary(path, fw::AssetTableToGraph(Table("long", 20))));
    auto longSize = fw::IOHelper::ReadFileBytes(path)->size();
    // One unit is written over a file that holds twenty. The old bytes behind the new graph stay,
    // so the reader has to stop where the graph ends.
    ASSERT_TRUE(fw::SerializeHelper::SerializeBinary(path, fw::AssetTableToGraph(Table("short", 1))));
    EXPECT_EQ(fw::IOHelper::ReadFileBytes(path)->size(), longSize);  // not truncated
    EXPECT_EQ(AsTable(fw::SerializeHelper::DeserializeBinary(path)), Table("short", 1));
    EXPECT_EQ(AsTable(fw::SerializeHelper::DeserializeBinary(std::make_unique<std::ifstream>(path, std::ios::binary))),
              Table("short", 1));
}

TEST(SerializeBinary, FailuresAreLogged) {
    tovex_test::TempDir dir;
    engine::LogCapture log;
    EXPECT_FALSE(fw::SerializeHelper::SerializeBinary("", fw::AssetTableToGraph(Table("k", 1))));
    EXPECT_EQ(log.Count("SerializeBinary Without Valid Path."), 1);
    EXPECT_FALSE(fw::SerializeHelper::SerializeBinary((dir / "no/folder").string(), fw::AssetTableToGraph(Table("k", 1))));
    fw::NrbfGraph broken;
    // The graph holds no objects, so root id 4 refers to nothing. It is refused before a file is
    // created.
    broken.rootId = 4;
    EXPECT_FALSE(fw::SerializeHelper::SerializeBinary((dir / "broken").string(), broken));
    EXPECT_FALSE(fw::IOHelper::IsFileExist((dir / "broken").string()));
    // The missing folder and the broken graph make up the two; the empty path has its own message.
    EXPECT_EQ(log.Count("serialize binary error:"), 2);

    log.Clear();
    EXPECT_FALSE(fw::SerializeHelper::DeserializeBinary(std::unique_ptr<std::istream>()));
    EXPECT_FALSE(fw::SerializeHelper::DeserializeBinary(std::make_unique<std::istringstream>("not a graph")));
    // The null stream and the bad content both end with this message, but only the bad content
    // also logs a decoding error.
    EXPECT_EQ(log.Count("DeserializeBinary Failed!"), 2);
    EXPECT_EQ(log.Count("deserialize binary error:"), 1);

    // An empty string_view picks the overload that takes a path.
    EXPECT_FALSE(fw::SerializeHelper::DeserializeBinary(std::string_view()));
    EXPECT_EQ(log.Count("DeserializeBinary Without Valid Path."), 1);
    EXPECT_FALSE(fw::SerializeHelper::DeserializeBinary((dir / "missing").string()));
    EXPECT_EQ(log.Count("DeserializeBinary File Not Exit."), 1);
    ASSERT_TRUE(fw::IOHelper::WriteFile((dir / "junk").string(), "junk"));
    EXPECT_FALSE(fw::SerializeHelper::DeserializeBinary((dir / "junk").string()));
    EXPECT_EQ(log.Count("DeserializeBinary Failed:" + (dir / "junk").string()), 1);
}

}  // namespace
