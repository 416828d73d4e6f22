/*
 * Writes a small archive with libzip, then opens it with ZipArchive from a file or from memory and
 * checks listing, lookup, reading and failure. Entries whose names could leave a folder are
 * dropped and logged, and the rest are found with or without regard to case. Failed reads return
 * an error that names the archive and is logged as well. The fixture mixes good and bad names, so
 * one archive serves these tests.
 */
#include "engine/resources/zip_archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::ZipArchive;
using Case = ZipArchive::Case;

// The order matters. Entries() is compared in this order, and "Readme.TXT" stands before
// "readme.txt" so that a search without case has a known first match. The names starting with
// "../" and "/" and the one with a backslash are there to be refused.
const std::pair<const char*, const char*> kEntries[] = {
    {"assets/Config/AppConfig.json", "{\"appMode\":1}"},
    {"assets/UI/HomePanel.tpl.json", "{\"name\":\"HomePanel\"}"},
    {"../x", "escaped"},
    {"/abs/file", "absolute"},
    {"win\\path.txt", "backslash"},
    {"assets/asset_bindle_config.bin", "table bytes, stored uncompressed"},
    {"Readme.TXT", "first"},
    {"readme.txt", "second"},
};

// Writes the fixture archive with libzip: the entries above plus a directory entry.
std::filesystem::path WriteFixture(const std::filesystem::path& file) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    // An explicit directory entry, so the tests can show that "assets" is neither listed nor
    // found.
    zip_dir_add(archive, "assets", ZIP_FL_ENC_UTF_8);
    for (const auto& [name, text] : kEntries) {
        // The final 0 tells libzip not to free the buffer. It does not copy the text either and
        // reads it during zip_close, so the text must live until then, which string literals do.
        zip_source_t* source = zip_source_buffer(archive, text, std::char_traits<char>::length(text), 0);
        zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << name;
        // Stored without compression, the text appears byte for byte in the archive, where the
        // damage test searches for it.
        if (std::string_view(name).ends_with(".bin")) {
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    // libzip writes the archive at this point; before a successful close there is no finished file
    // to open.
    EXPECT_EQ(zip_close(archive), 0);
    return file;
}

// Reads the bytes unchanged, thanks to binary mode. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ZipArchive, ListsOnlySafeFileEntriesAndLogsEachRefusal) {
    tovex_test::TempDir temp;
    // Starts before the archive is opened, so refusals logged during opening are captured.
    engine::LogCapture capture;
    auto archive = ZipArchive::OpenFile(WriteFixture(temp / "bundle.zip"));
    ASSERT_TRUE(archive.Ok()) << archive.Error();
    EXPECT_EQ(archive->Entries(), (std::vector<std::string>{"assets/Config/AppConfig.json",
                                                            "assets/UI/HomePanel.tpl.json",
                                                            "assets/asset_bindle_config.bin", "Readme.TXT",
                                                            "readme.txt"}));
    for (const char* refused : {"../x", "/abs/file", "win\\path.txt"}) {
        EXPECT_EQ(capture.Count(refused), 1) << refused;
    }
    for (const std::string& line : capture.Texts()) {
        EXPECT_NE(line.find("bundle.zip"), std::string::npos) << line;
    }
}

TEST(ZipArchive, FindsNamesWithOrWithoutCase) {
    tovex_test::TempDir temp;
    std::vector<std::uint8_t> bytes = ReadFile(WriteFixture(temp / "bundle.zip"));
    // The same checks over a file and over memory.
    std::vector<ZipArchive> archives;
    archives.push_back(std::move(ZipArchive::OpenFile(temp / "bundle.zip")).Value());
    archives.push_back(std::move(ZipArchive::OpenMemory(bytes, "in-memory")).Value());
    for (const ZipArchive& archive : archives) {
        SCOPED_TRACE(archive.Name());
        // Ignoring case is the default, and the result is the name as spelled in the archive, not
        // as asked for.
        EXPECT_EQ(archive.Find("ASSETS/config/appconfig.JSON"), "assets/Config/AppConfig.json");
        // The asked name is normalised before the comparison, so "./" and the double slash vanish
        // even when case counts.
        EXPECT_EQ(archive.Find("./assets//Config/AppConfig.json", Case::Sensitive), "assets/Config/AppConfig.json");
        EXPECT_FALSE(archive.Contains("assets/config/AppConfig.json", Case::Sensitive));
        // Two names that differ in case: each is found exactly, the first one without case.
        EXPECT_EQ(archive.Find("readme.txt", Case::Sensitive), "readme.txt");
        // Matches both readme entries once case is ignored; the one added first wins.
        EXPECT_EQ(archive.Find("README.txt"), "Readme.TXT");
        EXPECT_FALSE(archive.Contains("../x"));
        EXPECT_FALSE(archive.Contains("assets"));  // a directory is no entry
        EXPECT_EQ(archive.EntriesEndingWith("ASSET_BINDLE_CONFIG.BIN"),
                  std::vector<std::string>{"assets/asset_bindle_config.bin"});
        // Both JSON entries end in lower case ".json", so the exact suffix finds nothing.
        EXPECT_TRUE(archive.EntriesEndingWith(".JSON", Case::Sensitive).empty());

        auto text = archive.ReadText("assets/ui/homepanel.tpl.json");
        ASSERT_TRUE(text.Ok()) << text.Error();
        EXPECT_EQ(text.Value(), "{\"name\":\"HomePanel\"}");
    }
}

TEST(ZipArchive, MissingAndRefusedNamesAreReportedWithArchiveAndEntry) {
    tovex_test::TempDir temp;
    auto archive = ZipArchive::OpenFile(WriteFixture(temp / "bundle.zip"));
    ASSERT_TRUE(archive.Ok());
    for (const char* name : {"assets/none.json", "../x", "/abs/file"}) {
        // Made anew for each name, after the archive was opened, so refusals logged on opening are
        // not counted and the one line belongs to this read.
        engine::LogCapture capture;
        auto bytes = archive->ReadBytes(name);
        ASSERT_FALSE(bytes.Ok()) << name;
        EXPECT_NE(bytes.Error().find("bundle.zip"), std::string::npos) << bytes.Error();
        EXPECT_NE(bytes.Error().find(name), std::string::npos) << bytes.Error();
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
        // The caller and the log get the same text, so the failure can be traced from either.
        EXPECT_EQ(capture.Lines()[0].text, bytes.Error());
    }
}

TEST(ZipArchive, DamagedArchivesAndEntriesFailCleanly) {
    tovex_test::TempDir temp;
    std::vector<std::uint8_t> bytes = ReadFile(WriteFixture(temp / "bundle.zip"));

    // Bytes without a zip structure and no bytes at all both give a failed Result.
    EXPECT_FALSE(ZipArchive::OpenMemory({'n', 'o', 't', ' ', 'z', 'i', 'p'}, "garbage").Ok());
    EXPECT_FALSE(ZipArchive::OpenMemory({}, "empty").Ok());
    auto missing = ZipArchive::OpenFile(temp / "missing.zip");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("missing.zip"), std::string::npos);

    // Flip one byte of a stored entry's data: its CRC no longer matches.
    std::string_view stored = "table bytes, stored uncompressed";
    // Finds the first byte of the stored text, the "t" of "table". XOR with 0x20 makes it "T", so
    // the length and the offsets in the archive stay right and just the checksum is wrong.
    auto at = std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end());
    ASSERT_NE(at, bytes.end());
    *at ^= 0x20;
    auto archive = ZipArchive::OpenMemory(bytes, "flipped");
    // Opening still succeeds, because the damage lies in an entry's data and shows up when that
    // entry is read.
    ASSERT_TRUE(archive.Ok()) << archive.Error();
    engine::LogCapture capture;
    auto read = archive->ReadBytes("assets/asset_bindle_config.bin");
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(capture.Count("flipped"), 1);
    EXPECT_TRUE(archive->ReadText("assets/Config/AppConfig.json").Ok());  // the others still read
}

}  // namespace
