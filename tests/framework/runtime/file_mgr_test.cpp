/*
 * Builds a real zip package and loose files in a temporary tree, then asks the file manager for
 * the same relative names through its different lookups to pin down which source answers. The
 * engine folders must point at the tree before the archive is written, because its path comes from
 * them, and the manager is initialised last, once the archive is complete. General lookups try the
 * Res folder before the package, while the narrower ones stay on one side. A log capture shared by
 * the fixture tells reported misses from silent ones, so several tests clear it between steps.
 */
#include "framework/runtime/file_mgr.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/path_helper.h"
#include "framework/runtime/serialize_helper.h"

#include "engine/core/log.h"
#include "engine/resources/folders.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <iterator>
#include <string>
#include <utility>

namespace {

namespace folders = engine::folders;

// Writes a file, making its folders first.
bool Put(const std::string& path, std::string_view text) {
    // Does nothing when the folders already exist, so a test may put several files into one
    // folder. A failure here throws, whereas a failed write returns false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return fw::IOHelper::WriteFile(path, text);
}

struct Greeting {
    std::string text;
    static void DescribeJson(fw::JsonFields<Greeting>& f) { f.Add("text", &Greeting::text); }
};

// Lookups leave out the leading "assets/", so "a/b.bin" means the entry "assets/a/b.bin". The last
// two entries share a file name on purpose: a search by that name must return both.
const std::pair<const char*, const char*> kPackage[] = {
    {"assets/a/b.bin", "entry bytes"},
    {"assets/Config/Hello.json", R"({"text":"from the package"})"},
    {"assets/export_bundles/asset_bindle_config.bin", "table"},
    {"assets/hub/export_bundles/asset_bindle_config.bin", "hub table"},
};

// A temporary application folder holding package.zip (the entries above) and a data folder;
// the engine's folders point at them while the fixture lives.
class FileMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders::SetApplicationFolder(m_Temp / "app");
        folders::SetDataFolder(m_Temp / "data");
        std::filesystem::create_directories(folders::StreamingAssetsFolder());
        int code = 0;
        // libzip only prepares the archive here; nothing reaches the disk until zip_close.
        zip_t* archive = zip_open(folders::PackageFile().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, text] : kPackage) {
            // The source keeps a pointer to the text instead of copying it, and the final 0 tells
            // libzip not to free it. That works because kPackage has static storage and outlives
            // zip_close, which reads the bytes.
            zip_source_t* source = zip_source_buffer(archive, text, std::char_traits<char>::length(text), 0);
            ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8), 0) << name;
        }
        // This must succeed before OnSingletonInit, since the file does not exist until now.
        ASSERT_EQ(zip_close(archive), 0);
        m_Files.OnSingletonInit();
        ASSERT_TRUE(m_Files.HasPackage());
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the engine folders stop naming the temporary
        // tree while it still exists.
        folders::SetApplicationFolder({});
        folders::SetDataFolder({});
    }

    static std::string Text(const std::optional<fw::Bytes>& bytes) {
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    static std::string Text(std::unique_ptr<std::istream> stream) {
        if (!stream) return "<none>";
        return {std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>()};
    }
    // The part before "/!/" names the archive and the part after it the entry, here with its full
    // "assets/" name.
    std::string PackagePath(std::string_view entry) const { return folders::PackageFile().string() + "/!/" + std::string(entry); }

    // Members are destroyed in reverse order, so the manager goes first and the folder it reads
    // from goes last.
    tovex_test::TempDir m_Temp;
    engine::LogCapture m_Log;
    fw::FileMgr m_Files;
};

TEST_F(FileMgrTest, SearchesTheResFolderThenThePackage) {
    // The folder string ends in a slash, which is why names can be appended to it directly.
    const std::string res = fw::PathHelper::persistentDataPath4Res();
    EXPECT_EQ(m_Files.SearchDirs(), std::vector<std::string>{res});
    ASSERT_TRUE(Put(res + "a/b.bin", "downloaded"));
    // The folder + "/" + name: a doubled slash after "Res/".
    EXPECT_EQ(m_Files.FindFilePathInExteral("a/b.bin"), res + "/a/b.bin");
    EXPECT_EQ(Text(m_Files.ReadSync("a/b.bin")), "downloaded");
    // The internal read passes over the Res folder: it returns the package bytes even though a
    // downloaded file of the same name exists.
    EXPECT_EQ(Text(m_Files.ReadSyncInternal("a/b.bin")), "entry bytes");
    EXPECT_EQ(Text(m_Files.ReadSync("Config/Hello.json")), R"({"text":"from the package"})");
    // The external read never falls back to the package, which does hold this entry.
    EXPECT_EQ(Text(m_Files.ReadSyncExtenal("Config/Hello.json")), "<none>");

    // Loose files in the streaming assets folder belong to the internal side, and the general
    // search reaches them once the Res folder has no match.
    ASSERT_TRUE(Put(fw::PathHelper::streamingAssetsPath() + "s.txt", "streamed"));
    EXPECT_EQ(m_Files.FindFilePathInternal("s.txt"), fw::PathHelper::streamingAssetsPath() + "s.txt");
    EXPECT_EQ(m_Files.FindFilePath("s.txt"), m_Files.FindFilePathInternal("s.txt"));
    EXPECT_EQ(m_Files.FindFilePath("none.txt"), std::nullopt);
    // None of the misses above may log; a search that finds nothing is an ordinary result.
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(FileMgrTest, PackageLookupsAndLetterCase) {
    // FileExists and ReadDataInAndriodApk ignore letter case for package entries, while
    // FindResInAppInternal wants the exact spelling.
    EXPECT_TRUE(m_Files.FileExists("config/hello.JSON"));
    EXPECT_FALSE(m_Files.FindResInAppInternal("config/hello.JSON"));
    EXPECT_TRUE(m_Files.FindResInAppInternal("Config/Hello.json"));
    EXPECT_FALSE(m_Files.FileExists("Config/Missing.json"));
    EXPECT_EQ(Text(m_Files.ReadDataInAndriodApk("CONFIG/hello.json")), R"({"text":"from the package"})");

    EXPECT_EQ(Text(m_Files.ReadDataInAndriodApk("Config/Missing.json")), "<none>");
    // The count of one also covers the FileExists miss on this name above: only the read reports
    // it.
    EXPECT_EQ(m_Log.Count("Can't Find File Config/Missing.json"), 1);
}

TEST_F(FileMgrTest, StreamsPackageEntriesByTheirListedPaths) {
    std::vector<std::string> tables;
    m_Files.GetFileInInner("asset_bindle_config.bin", tables);
    // Results are full package paths that OpenReadStream accepts unchanged, as the next check does
    // with tables[1].
    EXPECT_EQ(tables, (std::vector<std::string>{PackagePath("assets/export_bundles/asset_bindle_config.bin"),
                                                PackagePath("assets/hub/export_bundles/asset_bindle_config.bin")}));
    EXPECT_EQ(Text(m_Files.OpenReadStream(tables[1])), "hub table");
    EXPECT_EQ(Text(m_Files.OpenReadStream(PackagePath("assets/a/b.bin"))), "entry bytes");

    const std::string missing = PackagePath("assets/a/c.bin");
    EXPECT_EQ(Text(m_Files.OpenReadStream(missing)), "<none>");
    EXPECT_EQ(m_Log.Count("Can't Find File " + missing), 1);

    // Plain files on disk.
    const std::string disk = (m_Temp / "plain.bin").string();
    ASSERT_TRUE(Put(disk, "on disk"));
    EXPECT_EQ(Text(m_Files.OpenReadStream(disk)), "on disk");
    EXPECT_EQ(Text(m_Files.OpenReadStream((m_Temp / "none.bin").string())), "<none>");
    EXPECT_EQ(Text(m_Files.OpenReadStream("")), "<none>");
}

TEST_F(FileMgrTest, RefusesNamesThatLeaveTheirFolder) {
    // A file beside the Res/ folder that "../" would reach.
    ASSERT_TRUE(Put(fw::PathHelper::persistentDataPath() + "secret.txt", "secret"));
    // The second name goes down one folder and up two, so it ends outside although it starts
    // inside. The last one shows that a backslash counts as a separator too.
    for (const char* name : {"../secret.txt", "a/../../secret.txt", "/etc/passwd", "..\\secret.txt"}) {
        SCOPED_TRACE(name);
        m_Log.Clear();
        EXPECT_FALSE(m_Files.FileExists(name));
        EXPECT_FALSE(m_Files.FindFilePath(name));
        EXPECT_FALSE(m_Files.ReadSync(name));
        EXPECT_FALSE(m_Files.FindResInAppInternal(name));
        // Four calls ran since the log was cleared. More than four lines are allowed, because one
        // call may try several places.
        EXPECT_GE(m_Log.Count("refused the file name"), 4);
    }
    m_Log.Clear();
    // The rule holds inside the package as well: a ".." in the entry part is refused even in a
    // full path.
    EXPECT_EQ(Text(m_Files.OpenReadStream(PackagePath("assets/../a/b.bin"))), "<none>");
    EXPECT_TRUE(m_Log.Contains("refused the file name"));
}

TEST_F(FileMgrTest, WithoutAPackageDiskFilesStillWork) {
    std::filesystem::remove(folders::PackageFile());
    // The fixture's manager was initialised while the package existed, so a second one is needed
    // to see the start without it.
    fw::FileMgr files;
    files.OnSingletonInit();
    EXPECT_FALSE(files.HasPackage());
    // The capture was already active in SetUp, so the count of one also shows that an
    // initialisation with a package doesn't write this line.
    EXPECT_EQ(m_Log.Count("FileMgr OnSingletonInit==》"), 1);
    EXPECT_FALSE(files.FileExists("a/b.bin"));
    EXPECT_FALSE(files.ReadSync("a/b.bin"));
    // Two lookups have needed the package by now, yet the message appears once.
    EXPECT_EQ(m_Log.Count("can't open apk"), 1);
    std::vector<std::string> tables;
    files.GetFileInInner("asset_bindle_config.bin", tables);
    EXPECT_TRUE(tables.empty());

    ASSERT_TRUE(Put(fw::PathHelper::persistentDataPath4Res() + "a/b.bin", "downloaded"));
    EXPECT_TRUE(files.FileExists("a/b.bin"));
    EXPECT_EQ(Text(files.ReadSync("a/b.bin")), "downloaded");
}

TEST_F(FileMgrTest, ReadsJsonFromTheSearchFoldersAndThePackage) {
    // The false says the text is not encrypted. The fixture's manager is passed in, so the lookup
    // uses this test's folders.
    auto greeting = fw::SerializeHelper::DeserializeJsonRelativePath<Greeting>("Config/Hello.json", false, m_Files);
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->text, "from the package");
    EXPECT_TRUE(m_Log.Lines().empty());

    EXPECT_FALSE(fw::SerializeHelper::DeserializeJsonRelativePath<Greeting>("Config/None.json", false, m_Files));
    EXPECT_EQ(m_Log.Count("DeserializeJson Failed!"), 1);
    m_Log.Clear();
    // A plain text read as encrypted.
    EXPECT_FALSE(fw::SerializeHelper::DeserializeJsonRelativePath<Greeting>("Config/Hello.json", true, m_Files));
    // Two lines are expected: one for the parse error and one for the failed call as a whole. The
    // missing file above is checked only for the second.
    EXPECT_EQ(m_Log.Count("deserialize json error:"), 1);
    EXPECT_EQ(m_Log.Count("DeserializeJson Failed!"), 1);

    auto streamed = fw::SerializeHelper::DeserializeJson<Greeting>(m_Files.OpenReadStream(PackagePath("assets/Config/Hello.json")), false);
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->text, "from the package");
}

}  // namespace
