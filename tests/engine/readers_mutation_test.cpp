// The engine's readers of outside files fed seeded mutations of good fixtures: each must come
// back (a value or an error), with no crash, no hang and nothing for the sanitizers to report.
// The fixtures and seeds are fixed, so a failure replays with the same variant every run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "engine/app/input_script.h"
#include "engine/audio/wav_format.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_types.h"
#include "engine/resources/asset_decode.h"
#include "engine/resources/zip_archive.h"
#include "engine/ui/ui_types.h"
#include "engine/vendor/vendor_config.h"
#include "tests/engine/resources/asset_fixtures.h"
#include "tests/support/mutator.h"
#include "tests/support/temp_dir.h"

namespace {

using tovex_test::Mutator;

// The first parent_path drops the file name, the next two drop engine and tests. The fixtures are
// read from the source tree, so it has to be present where the test runs.
const std::filesystem::path kSourceRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

std::string ReadSource(const std::filesystem::path& relative) {
    std::ifstream in(kSourceRoot / relative, std::ios::binary);
    // This check does not stop the test: an unreadable fixture is reported and then goes on as an
    // empty string.
    EXPECT_TRUE(in) << relative;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The span only views the string's memory, so the string has to outlive it.
std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// `count` byte variants of each fixture, handed to `read`.
template <class Read>
void EachByteVariant(std::uint32_t seed, const std::vector<std::string>& fixtures, int count, Read read,
                     std::vector<std::string> dictionary = {}) {
    // One mutator serves the whole loop, so a variant depends on the seed and on its place in the
    // run.
    Mutator mutator(seed, std::move(dictionary));
    // The index wraps round the fixtures, so they take turns and count is the total: 3000 with
    // three fixtures makes 1000 variants of each.
    for (int i = 0; i < count; ++i) read(mutator.Bytes(fixtures[static_cast<std::size_t>(i) % fixtures.size()]));
}

// `count` variants of each JSON fixture, edited as documents, handed to `read` as text.
template <class Read>
void EachJsonVariant(std::uint32_t seed, const std::vector<std::string>& fixtures, int count, Read read) {
    Mutator mutator(seed);
    std::vector<nlohmann::json> docs;
    // The last two arguments turn on exceptions and let comments pass. A fixture that does not
    // parse throws and fails the test instead of being skipped.
    for (const std::string& text : fixtures) docs.push_back(nlohmann::json::parse(text, nullptr, true, true));
    // The edited document is written out as JSON again, so these variants get past the syntax
    // check and reach the code that interprets the values.
    for (int i = 0; i < count; ++i) read(mutator.Json(docs[static_cast<std::size_t>(i) % docs.size()]).dump());
}

TEST(ReadersMutation, InputScripts) {
    const std::vector<std::string> fixtures = {
        ReadSource("tests/e2e/first_launch.script"),
        ReadSource("tests/e2e/word_search.script"),
        "# every step\nat 0 tap 540 960\nat 0.5 tap Home/Play finger 1\nat 1 drag 100 900 700 900 0.25\n"
        "at 1.5 drag Board/Cell 0 300\nat 1.6 drag Cell0 Cell1 20 30 Cell4 0.6 finger 2\nat 1.7 press Tile3 finger 1\n"
        "at 1.8 release finger 1\nat 2 key Return\nat 2.5 text \"h\\\"é\\\\\"\nat 2.6 scroll Item_Chess\n"
        "at 2.7 read Home/Title\nat 3 screenshot shot.png\n",
    };
    int parsed = 0;
    EachByteVariant(11, fixtures, 3000, [&](const std::string& text) {
        auto steps = engine::ParseInputScript(text, "fuzz.script");
        // An error is a proper answer to a damaged script. The range checks below apply to scripts
        // that were accepted.
        if (!steps) return;
        ++parsed;
        for (const engine::ScriptStep& step : steps.Value()) {
            // Each comparison with NaN is false, so a time that is not a number fails this check
            // as well as one out of range.
            EXPECT_TRUE(step.time >= 0 && step.time <= engine::kMaxRunSeconds) << text;
            EXPECT_TRUE(step.duration >= 0 && step.duration <= engine::kMaxRunSeconds) << text;
            for (const engine::ScriptPoint& point : step.path) {
                EXPECT_TRUE(std::abs(point.offset.x) <= 1e6f && std::abs(point.offset.y) <= 1e6f) << text;
            }
        }
    }, {"at ", " tap ", " drag ", " press ", " release ", " finger ", " key ", " text ", " scroll ", " read ",
        " screenshot ", "1e308", "0.5", "Escape", "#"});
    // With no accepted script the checks in the loop would not have run at all, and the test would
    // pass without showing anything.
    EXPECT_GT(parsed, 0);
}

TEST(ReadersMutation, VendorConfigs) {
    const std::vector<std::string> fixtures = {R"({
        "callbackThread": "worker",
        "ads": {"fillRate": 0.25, "loadDelay": 2, "initDelay": 1, "loadFailures": 3, "displayFailures": 1,
                "revenue": -1, "revenuePrecision": "estimated", "networkName": "N", "interstitialCountdown": 3,
                "rewardedCountdown": 10, "bannerRefresh": 45, "rewardLabel": "coins", "rewardAmount": 5, "seed": 99},
        "analytics": {"dependencyStatus": "Missing", "eventFailures": 2},
        "social": {"initDelay": 0.5}
    })"};
    const auto read = [](const std::string& text) {
        // The parser returns a plain configuration and no error, so its fields must be in range
        // whatever the text was.
        const engine::vendor::VendorConfig c = engine::vendor::ParseVendorConfig(text);
        EXPECT_TRUE(c.ads.fillRate >= 0 && c.ads.fillRate <= 1) << text;
        EXPECT_GE(c.ads.bannerRefresh, 1) << text;
    };
    EachByteVariant(12, fixtures, 1500, read);
    EachJsonVariant(13, fixtures, 1500, read);
}

// Templates, textures and clips as the resource loader reads them: prepared (any thread), then
// finished and, for a template, copied into the scene and destroyed.
class AssetReadersMutation : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the runtime already exists when the types
    // are registered.
    AssetReadersMutation() {
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
    }
    void Load(const std::string& fileName, const std::string& bytes) {
        // The result may be null, which is accepted for damaged bytes. The checks below look only
        // at what was really built.
        engine::AssetPtr asset = engine::FinishAsset(engine::PrepareAsset(fileName, "fuzz:" + fileName, bytes));
        if (asset && asset->prototype) {
            // The copy is destroyed at once, so hundreds of variants do not pile up objects in the
            // one runtime they share.
            if (engine::SceneObject* copy = asset->prototype->Instantiate()) engine::DestroyImmediate(copy);
        }
        if (asset && asset->texture) {
            // The pixel count must agree with the size the texture reports. Both factors are
            // widened before the multiplication, so a large size cannot overflow an int.
            EXPECT_EQ(asset->texture->Pixels().size(),
                      static_cast<std::size_t>(asset->texture->Width()) * static_cast<std::size_t>(asset->texture->Height()));
        }
    }
    // GoogleTest makes a new fixture object for each test, so a test has its own runtime, shared
    // by all its variants.
    engine::Runtime runtime;
};

TEST_F(AssetReadersMutation, Templates) {
    const std::vector<std::string> fixtures = {ReadSource("res/Resources/UI/SettingPanel.tpl.json"),
                                               ReadSource("res/Resources/UI/HomePanel.tpl.json")};
    const auto read = [&](const std::string& text) { Load("Fuzz.tpl.json", text); };
    EachByteVariant(14, fixtures, 250, read);
    EachJsonVariant(15, fixtures, 550, read);
}

TEST_F(AssetReadersMutation, Textures) {
    const std::vector<std::string> fixtures = {tovex_test::MakePng(7, 5), tovex_test::MakePng(1, 1)};
    int decoded = 0;
    EachByteVariant(16, fixtures, 2000, [&](const std::string& bytes) {
        Load("fuzz.png", bytes);
        // Load gives nothing back, so a direct decode supplies a result to count.
        if (engine::DecodePng(bytes, "fuzz.png")) ++decoded;
    }, {"IHDR", "IDAT", "IEND", "PLTE", "tRNS"});
    EXPECT_GT(decoded, 0);
}

TEST_F(AssetReadersMutation, Clips) {
    const std::vector<std::string> fixtures = {tovex_test::MakeWav({2, 8000, 16, 40}), tovex_test::MakeWav({1, 22050, 8, 25}),
                                               tovex_test::MakeWav({1, 44100, 24, 10})};
    EachByteVariant(17, fixtures, 2000, [&](const std::string& bytes) {
        // The decoder is called directly as well and its result dropped: all that is asked of it
        // here is that it returns.
        Load("fuzz.wav", bytes);
        (void)engine::DecodeWav(AsBytes(bytes));
    }, {"RIFF", "WAVE", "fmt ", "data", "LIST"});
}

TEST(ReadersMutation, ZipArchives) {
    tovex_test::TempDir temp;
    tovex_test::WriteZip(temp / "bundle.zip", {{"assets/a.txt", std::string(300, 'a') + "tail"},
                                               {"assets/ui/Panel.tpl.json", R"({"name": "Panel"})"},
                                               {"b.png", tovex_test::MakePng(2, 2)}});
    // The archive is built on disk once; the variants are then made and opened in memory.
    const std::vector<std::string> fixtures = {tovex_test::ReadFile(temp / "bundle.zip")};
    int opened = 0, readEntries = 0;
    EachByteVariant(18, fixtures, 1500, [&](const std::string& bytes) {
        auto archive = engine::ZipArchive::OpenMemory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), "fuzz.zip");
        if (!archive) return;
        ++opened;
        for (const std::string& entry : archive->Entries()) {
            // An archive can list an entry whose data can no longer be read, so a failed read is
            // not an error here.
            if (archive->ReadBytes(entry)) ++readEntries;
        }
    }, {"PK\x03\x04", "PK\x01\x02", "PK\x05\x06", "../", "C:"});
    EXPECT_GT(opened, 0);
    // Counted apart from the opened archives, since an archive may open although none of its
    // entries can be read.
    EXPECT_GT(readEntries, 0);
}

// A memory-backed folder where the machine has one: SQLite syncs every fresh file, which on a disk
// costs far more than the reading under test.
std::filesystem::path ScratchParent() {
    std::error_code error;
    // The overload with an error code returns false where the path does not exist, instead of
    // throwing.
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                             : std::filesystem::temp_directory_path();
}

// Damaged store files: each opens (moved aside when it cannot serve), reads and saves.
TEST(ReadersMutation, PreferenceFiles) {
    tovex_test::TempDir temp(ScratchParent());
    const std::filesystem::path file = temp / "prefs.sqlite3";
    {
        // Closing the store at the end of this scope writes the rows, as Save is not called. The
        // texts grow from empty to 39 * 20 = 780 bytes.
        engine::PreferenceStore store(file);
        for (int i = 0; i < 40; ++i) {
            store.SetInt("int" + std::to_string(i), i * 1000);
            store.SetFloat("float" + std::to_string(i), static_cast<float>(i) / 3);
            store.SetString("text" + std::to_string(i), std::string(static_cast<std::size_t>(i) * 20, 'v'));
        }
    }
    const std::vector<std::string> fixtures = {tovex_test::ReadFile(file)};
    int kept = 0;
    int variant = 0;
    EachByteVariant(19, fixtures, 1000, [&](const std::string& bytes) {
        // Each variant gets a folder of its own, so a file moved aside for one cannot affect the
        // next.
        tovex_test::TempDir folder(temp.Path());
        tovex_test::WriteFile(folder / "prefs.sqlite3", bytes);
        {
            engine::PreferenceStore store(folder / "prefs.sqlite3");
            // Finding an old key means that the variant still served as a store and was not
            // replaced by an empty one.
            if (store.HasKey("int1")) ++kept;
            (void)store.GetString("text3");
            store.SetInt("after", 1);
            // The save must succeed either way, on the old file or on a fresh one.
            EXPECT_TRUE(store.Save());
        }
        // Now and then, that the save reached a file the next open reads.
        if (++variant % 10 == 0) {
            // The first store is closed by now, and this temporary one opens, reads and closes
            // within the statement, before the folder object goes.
            EXPECT_EQ(engine::PreferenceStore(folder / "prefs.sqlite3").GetInt("after"), 1);
        }
    });
    // At least one variant must have kept its old rows, or the run would only have tested
    // replacement.
    EXPECT_GT(kept, 0);
}

}  // namespace
