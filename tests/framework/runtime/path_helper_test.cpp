/*
 * Checks the path helpers: which folders they create, where a bundle is looked up, how path texts
 * are cut, and how a folder tree is searched. The application and data folders are process-wide
 * settings, so the fixture points them into a temporary directory and resets them afterwards.
 * Paths are mostly compared as exact text, since callers join them by plain concatenation and
 * trailing separators count.
 */
#include "framework/runtime/path_helper.h"
#include "framework/runtime/io_helper.h"

#include "engine/core/log.h"
#include "engine/resources/folders.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

namespace folders = engine::folders;

// Writes a file, making its folders first.
bool Put(const std::string& path, std::string_view text) {
    // Folders that already exist are fine. Other trouble here throws, so a false result means that
    // the write itself failed.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return fw::IOHelper::WriteFile(path, text);
}
using fw::PathHelper;

class PathHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders::SetApplicationFolder(m_Temp / "app");
        folders::SetDataFolder(m_Temp / "data");
    }
    // Runs before the members are destroyed, so the folder settings stop pointing into m_Temp
    // before it goes away.
    void TearDown() override {
        folders::SetApplicationFolder({});
        folders::SetDataFolder({});
    }
    // Joined as text on purpose. The path operator would drop the base for an absolute part such
    // as "/cache/", while the helper is expected to keep both slashes: data//cache/.
    std::string Data(const std::string& rest) const { return (m_Temp / "data").string() + "/" + rest; }
    std::string Streaming(const std::string& rest) const { return (m_Temp / "app").string() + "/StreamingAssets/" + rest; }

    tovex_test::TempDir m_Temp;
    engine::LogCapture m_Log;
};

TEST_F(PathHelperTest, FoldersAreMadeOnFirstUse) {
    EXPECT_EQ(PathHelper::persistentDataPath(), Data(""));
    EXPECT_EQ(PathHelper::persistentDataPath4Res(), Data("Res/"));
    EXPECT_EQ(PathHelper::persistentDownloadCachePath(), Data("Download/"));
    EXPECT_EQ(PathHelper::persistentDataPath4Photo(), Data("Photos\\"));
    EXPECT_EQ(PathHelper::GetPersistentPath("/cache/"), Data("/cache/"));
    for (const char* made : {"Res", "Download", "Photos\\", "cache"}) {
        EXPECT_TRUE(std::filesystem::is_directory(m_Temp / "data" / made)) << made;
    }
    EXPECT_EQ(PathHelper::streamingAssetsPath(), Streaming(""));
    // Unlike the data folders, this one is not created by asking for its path.
    EXPECT_FALSE(std::filesystem::exists(m_Temp / "app" / "StreamingAssets"));
    EXPECT_EQ(PathHelper::GetResourcePath(), (m_Temp / "app").string() + "/Resources");
}

TEST_F(PathHelperTest, BundlePathsPreferTheDownloadedCopy) {
    // Nothing exists in either place yet, so the bundled location is the fallback whether or not
    // the file is there. Once a copy lies under Res, the same call switches to it.
    EXPECT_EQ(PathHelper::AssetsBundleName2Path("hub").Value(), Streaming("export_bundles/hub"));
    ASSERT_TRUE(Put(Data("Res/export_bundles/hub"), "zip"));
    EXPECT_EQ(PathHelper::AssetsBundleName2Path("hub").Value(), Data("Res/export_bundles/hub"));
    // This variant gives the download location without needing the file: no chess bundle was ever
    // written.
    EXPECT_EQ(PathHelper::AssetBundleName2PersistPath("chess").Value(), Data("Res/export_bundles/chess"));
    EXPECT_EQ(PathHelper::AssetsBundlePath2Name(Streaming("export_bundles/hub")), "hub");
    EXPECT_EQ(PathHelper::AssetsBundlePath2Name("other/hub"), "other/hub");

    // Names that climb out of the base folder or are absolute give an empty result, and nothing is
    // logged. In a/../../x the first step up cancels "a" and the second leaves the base.
    EXPECT_FALSE(PathHelper::AssetsBundleName2Path("../../x"));
    EXPECT_FALSE(PathHelper::AssetBundleName2PersistPath("/etc/passwd"));
    EXPECT_FALSE(PathHelper::GetResPathInPersistentOrStream("a/../../x"));
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(PathHelperTest, PathTexts) {
    EXPECT_EQ(PathHelper::GetParentDir("a/b/c/d", 2), "a/b");
    // Asked to go up three levels with no separator left, it stops and returns what remains.
    EXPECT_EQ(PathHelper::GetParentDir("a", 3), "a");
    EXPECT_EQ(PathHelper::FileNameWithoutSuffix("dir/file.tar.gz"), "dir/file.tar");
    // A leading dot begins the name and is not a suffix, so nothing is cut. In file.tar.gz only
    // the last suffix goes.
    EXPECT_EQ(PathHelper::FileNameWithoutSuffix(".hidden"), ".hidden");
    EXPECT_EQ(PathHelper::PathFixSplash("a\\b\\c"), "a/b/c");
    EXPECT_EQ(PathHelper::PathLastFolderName("x/y/Panel.prefab"), "Panel");
    EXPECT_EQ(PathHelper::PathLastFolderName("/root"), "/root");
    EXPECT_EQ(PathHelper::GetFolderPath("/tmp/a/b.txt"), "/tmp/a/");
    // The Assets variant keeps the folder name in its result; the Resources and StreamingAssets
    // variants below return only what follows it.
    EXPECT_EQ(PathHelper::GetAssetsRelatedPath("/p/Assets/Res/x.png"), "Assets/Res/x.png");
    EXPECT_EQ(PathHelper::GetResourcesRelatedPath("/p/Assets/Resources/UI/x"), "UI/x");
    EXPECT_EQ(PathHelper::GetStreamingAssetsRelatedPath("/p/StreamingAssets/a/b"), "a/b");
    EXPECT_TRUE(m_Log.Lines().empty());

    // Empty input and a path without the folder both give "", so the log line is what tells them
    // apart.
    EXPECT_EQ(PathHelper::GetResourcesRelatedPath(""), "");
    EXPECT_EQ(m_Log.Count("path is empty"), 1);
    EXPECT_EQ(PathHelper::GetResourcesRelatedPath("/p/Other/x"), "");
    EXPECT_EQ(m_Log.Count("does not hold"), 1);
}

TEST_F(PathHelperTest, FindsFilesAndFoldersByExactName) {
    const auto root = m_Temp / "tree";
    // The set covers several depths, a name that differs in case, a folder named x, and a .git
    // folder whose file must not be reported. X.TXT beside x.txt needs a case-sensitive file
    // system to be a separate file.
    for (const char* file : {"b/x.txt", "a/x.txt", "x.txt", "a/c/x.txt", "a/X.TXT", "x/y.txt", ".git/x.txt"}) {
        ASSERT_TRUE(Put((root / file).string(), "."));
    }
    std::filesystem::create_directories(root / "a/x");
    std::vector<std::string> found;
    PathHelper::GetFileInFolder(root.string(), "x.txt", found);
    // The order is fixed: a folder's own matches first, then its subfolders by name, each followed
    // to the bottom before the next. So a/c/x.txt precedes b/x.txt.
    EXPECT_EQ(found, (std::vector<std::string>{(root / "x.txt").string(), (root / "a/x.txt").string(),
                                               (root / "a/c/x.txt").string(), (root / "b/x.txt").string()}));
    found.clear();
    PathHelper::GetFolderInFolder(root.string(), "x", found);
    // Here a/x comes before x, because folder a is searched before the walk reaches x by name.
    EXPECT_EQ(found, (std::vector<std::string>{(root / "a/x").string(), (root / "x").string()}));
    found.clear();
    // A missing root finds nothing and does not throw.
    PathHelper::GetFileInFolder((root / "missing").string(), "x.txt", found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
