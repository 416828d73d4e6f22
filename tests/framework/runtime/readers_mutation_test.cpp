// The framework's readers of outside files fed seeded mutations of good fixtures (see
// tests/engine/readers_mutation_test.cpp): the asset table of a bundle, a data-class record file
// (the encrypted envelope and the record's JSON) and the application configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/runtime/app_config.h"
#include "framework/runtime/asset_table_file.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/json_mapping.h"
#include "framework/runtime/nrbf_reader.h"
#include "framework/runtime/secure_settings.h"
#include "framework/runtime/serialize_helper.h"
#include "tests/support/mutator.h"
#include "tests/support/temp_dir.h"

namespace {

using tovex_test::Mutator;

// The tree's root is found by climbing from this source file: the four parent_path calls go to
// runtime, framework, tests and then the root. Moving the file to another depth means changing the
// number of calls.
const std::filesystem::path kSourceRoot =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();

// A missing file is a non-fatal failure here and gives an empty text, so the caller carries on.
// ApplicationConfigurations then stops when nlohmann::json::parse throws on that text.
std::string ReadSource(const std::filesystem::path& relative) {
    auto text = fw::IOHelper::ReadFile((kSourceRoot / relative).string());
    EXPECT_TRUE(text.has_value()) << relative;
    return text.value_or("");
}

// A saved game as a game declares one.
struct Cell {
    int x = 0;
    int y = 0;
    std::string colour;
    static void DescribeJson(fw::JsonFields<Cell>& f) { f.Add("x", &Cell::x).Add("y", &Cell::y).Add("colour", &Cell::colour); }
};
// The fields cover numbers, a flag, nested lists, a string-keyed map, an optional object and a
// list of strings, so a mutated record can strike each of these shapes.
struct SavedGame {
    int level = 1;
    double seconds = 0;
    bool gaming = false;
    std::vector<std::vector<Cell>> board;
    std::map<std::string, int> counts;
    std::optional<Cell> hint;
    std::vector<std::string> words;
    static void DescribeJson(fw::JsonFields<SavedGame>& f) {
        f.Add("level", &SavedGame::level)
            .Add("seconds", &SavedGame::seconds)
            .Add("gaming", &SavedGame::gaming)
            .Add("board", &SavedGame::board)
            .Add("counts", &SavedGame::counts)
            .Add("hint", &SavedGame::hint)
            .Add("words", &SavedGame::words);
    }
};

// Each field of the game gets a value other than its default, and the hint is set so that it holds
// a whole object. The board also holds an empty string and a non-ASCII one, whose multi-byte
// letter a byte mutation can break.
SavedGame AGame() {
    SavedGame game;
    game.level = 12;
    game.seconds = 83.25;
    game.gaming = true;
    game.board = {{{0, 0, "red"}, {1, 0, "blue"}}, {{0, 1, ""}, {1, 1, "grün"}}};
    game.counts = {{"hints", 3}, {"undo", 1}};
    game.hint = Cell{4, 5, "gold"};
    game.words = {"word", "search"};
    return game;
}

TEST(ReadersMutation, AssetTables) {
    const auto table = fw::IOHelper::ReadFileBytes((kSourceRoot / "tests/fixtures/asset_table/table.bin").string());
    ASSERT_TRUE(table.has_value());
    Mutator mutator(21);
    int read = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = mutator.Bytes(std::string(table->begin(), table->end()));
        const fw::NrbfReadResult graph = fw::ReadNrbf(fw::AsBytes(bytes));
        // A variant that is no longer a graph is an accepted outcome, and there is nothing to hand
        // to the table reader, which needs the dereferenced graph.
        if (!graph.graph) continue;
        if (fw::AssetTableFromGraph(*graph.graph).data) ++read;
    }
    // At least one variant has to pass both stages; otherwise the loop would have tried nothing
    // but rejections. The exact number does not matter.
    EXPECT_GT(read, 0);
}

// A record file in the data folder's cache: the envelope's bytes mutated, and the record's JSON
// mutated under a sound envelope.
TEST(ReadersMutation, DataClassRecordFiles) {
    // The settings are shared by the whole process, so a copy is taken before the test's own keys
    // go in, and it is installed again after the loops.
    const fw::SecureSettings saved = fw::SecureSettings::Current();
    fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "abcdefghijk", "lmnopqrstuv"});
    tovex_test::TempDir temp;
    const std::string file = (temp / "record.json").string();
    ASSERT_TRUE(fw::SerializeHelper::SerializeJson(file, AGame(), true));
    const std::string envelope = *fw::IOHelper::ReadFile(file);
    const nlohmann::json record = nlohmann::json::parse(fw::JsonHelper::ToJson(AGame()));

    // Read as the handler reads its file, from a stream of its bytes (no disk writes per variant).
    const auto deserialize = [](const std::string& bytes, bool encrypted) {
        // Each call gets a stream of its own, because the reader takes ownership of it through the
        // unique_ptr.
        return fw::SerializeHelper::DeserializeJson<SavedGame>(std::make_unique<std::istringstream>(bytes), encrypted);
    };
    // The unchanged envelope must read first, which shows that the keys and the record fit before
    // mutations are blamed for a refusal.
    ASSERT_TRUE(deserialize(envelope, true));
    Mutator mutator(22);
    int read = 0;
    for (int i = 0; i < 1000; ++i) {
        // A refused variant is not a failure; the loop only needs the reader to return instead of
        // crashing or throwing.
        if (deserialize(mutator.Bytes(envelope), true)) ++read;
    }
    for (int i = 0; i < 2000; ++i) {
        // With encrypted set to false the reader takes the text as bare JSON, with no envelope
        // around it. Every fourth variant, 500 of 2000, has its bytes mutated and may not parse;
        // the other 1500 are changed as documents and dumped again, so they get past the parser to
        // the field mapping.
        if (deserialize(i % 4 == 0 ? mutator.Bytes(record.dump()) : mutator.Json(record).dump(), false)) ++read;
    }
    EXPECT_GT(read, 0);
    fw::SecureSettings::Install(saved);
}

TEST(ReadersMutation, ApplicationConfigurations) {
    const std::string shipped = ReadSource("res/Resources/Config/AppConfig.json");
    const nlohmann::json doc = nlohmann::json::parse(shipped);
    Mutator mutator(23);
    for (int i = 0; i < 2000; ++i) {
        // Even rounds damage the text and odd rounds change the parsed document, 1000 of each, so
        // both the parser and the checks behind it are reached.
        const std::string text = i % 2 == 0 ? mutator.Bytes(shipped) : mutator.Json(doc).dump();
        // The message is new for each variant, so one left by an earlier refusal cannot satisfy
        // the check below.
        std::string error;
        const auto config = fw::AppConfig::Parse(text, error);
        // A refusal must say why: either a configuration comes back or the error text is filled.
        EXPECT_TRUE(config || !error.empty()) << text;
    }
}

}  // namespace
