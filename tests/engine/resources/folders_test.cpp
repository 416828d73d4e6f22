/*
 * Checks where the engine looks for its data, resources and package, and which setting wins. The
 * data folder is driven through environment variables and the application folder through the
 * running executable, and either can be overridden by a setter. Both kinds of setting outlast a
 * single call, so the tests restore the environment by scope and clear overrides with an empty
 * path.
 */
#include "engine/resources/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace folders = engine::folders;

// Sets (or unsets, with nullopt) an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied before the change, since setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty m_Old means the variable didn't exist, so it is removed again instead of being set
    // to an empty string.
    ~ScopedEnv() {
        if (m_Old) {
            setenv(m_Name, m_Old->c_str(), 1);
        } else {
            unsetenv(m_Name);
        }
    }

private:
    // Holds the caller's pointer, not a copy, so the name must outlive the object; the tests pass
    // literals.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(Folders, DataFolderFollowsXdgThenHomeAndIsCreated) {
    tovex_test::TempDir temp;
    // HOME points into the temporary folder, so the fallback is created there and not in the real
    // home.
    ScopedEnv home("HOME", temp.Path().string());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").string());
        EXPECT_EQ(folders::DataFolder(), temp / "xdg" / "tovex-games");
        EXPECT_TRUE(std::filesystem::is_directory(temp / "xdg" / "tovex-games"));
    }
    const std::filesystem::path fallback = temp.Path() / ".local" / "share" / "tovex-games";
    // Unset, empty and relative values count as no setting at all and lead to the folder under
    // HOME.
    for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>(""),
                                             std::optional<std::string>("relative/dir")}) {
        ScopedEnv xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(folders::DataFolder(), fallback) << (value ? *value : "(unset)");
    }
    EXPECT_TRUE(std::filesystem::is_directory(fallback));
}

TEST(Folders, DataFolderOverrideWinsUntilCleared) {
    tovex_test::TempDir temp;
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").string());
    // Neither folder on this path exists yet, so the whole chain has to be created.
    folders::SetDataFolder(temp / "flag" / "deep");
    EXPECT_EQ(folders::DataFolder(), temp / "flag" / "deep");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "flag" / "deep"));
    folders::SetDataFolder({});
    EXPECT_EQ(folders::DataFolder(), temp / "xdg" / "tovex-games");
}

TEST(Folders, ApplicationFolderIsTheExecutablesUnlessOverridden) {
    // Linux keeps a link to the running program here, which gives an independent answer to compare
    // with.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(folders::ApplicationFolder(), exe.parent_path());
    // The three paths below are derived from this folder by name, and it needn't exist.
    folders::SetApplicationFolder("/opt/app");
    EXPECT_EQ(folders::ResourceFolder(), std::filesystem::path("/opt/app/Resources"));
    EXPECT_EQ(folders::StreamingAssetsFolder(), std::filesystem::path("/opt/app/StreamingAssets"));
    EXPECT_EQ(folders::PackageFile(), std::filesystem::path("/opt/app/package.zip"));
    folders::SetApplicationFolder({});
    EXPECT_EQ(folders::ApplicationFolder(), exe.parent_path());
}

}  // namespace
