/*
 * Checks file reading and writing against a real temporary folder: text decoding by byte-order
 * mark, how failures are reported, and whether a write replaces its target as a whole. Most tests
 * write raw bytes and read them back as text through the same helper. The last one kills a writing
 * child process at varying moments and accepts only a complete old or new file.
 */
#include "framework/runtime/io_helper.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace {

using fw::IOHelper;

TEST(IOHelper, WritesUtf8WithoutMarkAndReadsMarkedTexts) {
    tovex_test::TempDir dir;
    const std::string path = (dir / "a.txt").string();
    ASSERT_TRUE(IOHelper::WriteFile(path, "héllo"));
    auto bytes = IOHelper::ReadFileBytes(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(fw::AsText(*bytes), "héllo");  // no byte-order mark
    EXPECT_EQ(IOHelper::ReadFile(path), "héllo");

    struct Case {
        const char* name;
        fw::Bytes bytes;
    };
    // Each case decodes to "hé", where é is U+00E9: C3 A9 in UTF-8, E9 00 or 00 E9 in UTF-16. The
    // UTF-32 mark begins with the same FF FE as the little-endian UTF-16 one, so the longer mark
    // has to be tried first.
    const Case cases[] = {
        {"utf8 mark", {0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9}},
        {"utf16 le", {0xFF, 0xFE, 'h', 0, 0xE9, 0}},
        {"utf16 be", {0xFE, 0xFF, 0, 'h', 0, 0xE9}},
        {"utf32 le", {0xFF, 0xFE, 0, 0, 'h', 0, 0, 0, 0xE9, 0, 0, 0}},
        {"no mark", {'h', 0xC3, 0xA9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(IOHelper::WriteFile(path, fw::ByteView(c.bytes)));
        EXPECT_EQ(IOHelper::ReadFile(path), "hé");
    }
    // A surrogate pair, and a cut last unit.
    ASSERT_TRUE(IOHelper::WriteFile(path, fw::ByteView(fw::Bytes{0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE, 'x'})));
    // The pairs 3D D8 and 00 DE are the units D83D and DE00, which join to U+1F600. The single 'x'
    // is half a unit and becomes the replacement character U+FFFD.
    EXPECT_EQ(IOHelper::ReadFile(path), "😀\xEF\xBF\xBD");
}

TEST(IOHelper, FailuresAreReported) {
    tovex_test::TempDir dir;
    engine::LogCapture capture;
    // An empty name is logged and gives no value, whereas a missing file or a folder throws
    // IoError, so callers must handle both.
    EXPECT_EQ(IOHelper::ReadFile(""), std::nullopt);
    EXPECT_EQ(IOHelper::ReadFileBytes(""), std::nullopt);
    EXPECT_EQ(capture.Count("read file error: is null"), 2);
    EXPECT_THROW(IOHelper::ReadFile((dir / "missing").string()), fw::IoError);
    EXPECT_THROW(IOHelper::ReadFileBytes(dir.Path().string()), fw::IoError);

    // A folder in the way of the target: nothing replaced, nothing left behind.
    std::filesystem::create_directory((dir / "folder").string());
    EXPECT_FALSE(IOHelper::WriteFile((dir / "folder").string(), "x"));
    EXPECT_FALSE(IOHelper::WriteFile((dir / "no/such/folder/file").string(), "x"));
    EXPECT_EQ(capture.Count("write file error:"), 2);
    EXPECT_TRUE(std::filesystem::is_directory((dir / "folder").string()));
    // Only "folder" may remain: a temporary file left by the failed write would make the count
    // two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(IOHelper, FoldersAndDeletes) {
    tovex_test::TempDir dir;
    const std::string sub = (dir / "x/y").string();
    EXPECT_FALSE(IOHelper::CheckDir(sub, false));
    // With true the missing folders are created, parents included; with false the call only looks.
    EXPECT_TRUE(IOHelper::CheckDir(sub, true));
    EXPECT_TRUE(IOHelper::CheckDir(sub, false));
    const std::string file = (dir / "f").string();
    EXPECT_FALSE(IOHelper::DeleteFile(file));
    ASSERT_TRUE(IOHelper::WriteFile(file, "1"));
    EXPECT_TRUE(IOHelper::IsFileExist(file));
    EXPECT_TRUE(IOHelper::DeleteFile(file));
    EXPECT_FALSE(IOHelper::IsFileExist(file));
}

// A child rewrites one file over and over with two large texts and is killed at a random moment;
// the file must then hold one of the two texts, whole.
TEST(IOHelper, KilledWriterLeavesOldOrNewFile) {
    tovex_test::TempDir dir;
    const std::string path = (dir / "save.json").string();
    // The texts differ in letter and in length, 2 MiB against 3 MiB, so a mixture or a cut file
    // equals neither.
    const std::string first(2 << 20, 'a');
    const std::string second(3 << 20, 'b');
    ASSERT_TRUE(IOHelper::WriteFile(path, first));
    // The fixed seed repeats the same delays in every run, though the moment of the kill still
    // depends on scheduling.
    std::mt19937 random(12345);
    for (int round = 0; round < 12; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop never ends, so the child can't run on into the rest of the test. It starts
            // with the second text because the file already holds the first.
            for (int i = 0;; ++i) IOHelper::WriteFile(path, i % 2 == 0 ? second : first);
        }
        // Waits between 2000 and 31999 microseconds, so the kill lands at a different point of the
        // writing each round.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child has been waited for, so nothing writes any more when the file is read. Death
        // by a signal confirms that it was still in its loop.
        ASSERT_TRUE(WIFSIGNALED(status));
        auto text = IOHelper::ReadFile(path);
        ASSERT_TRUE(text);
        EXPECT_TRUE(*text == first || *text == second) << "round " << round << ", " << text->size() << " bytes";
    }
}

}  // namespace
