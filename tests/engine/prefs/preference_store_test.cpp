/*
 * Exercises a typed key-value store kept in a SQLite file. Getters see a new value at once, Save
 * writes the values out and reports success, and closing the store writes what is still pending.
 * Many tests therefore close one store at the end of an inner scope and open a second one on the
 * same file to see what arrived. Others kill a process between and during saves, damage the file,
 * take away write access or share one store between threads. Log captures count messages, because
 * the store reports an unusable file there and carries on.
 */
#include "engine/prefs/preference_store.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/file_modes.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::PreferenceStore;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// with the expected bytes.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the function returns. Truncation lets the damage test write over a working store at the same
// path.
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(PreferenceStore, ValuesRoundTripAcrossReopen) {
    tovex_test::TempDir temp;
    const std::filesystem::path file = temp / "prefs.sqlite3";
    // The explicit length keeps the bytes after the zero. Built from the literal alone, the key
    // would end after the a, and the later check that a is missing would fail.
    const std::string nulKey("a\0b", 3);
    {
        PreferenceStore store(file);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetFloat("negzero", -0.0f);
        store.SetFloat("inf", std::numeric_limits<float>::infinity());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetString("empty", "");
        store.SetString("text", "ã ñ ç ♞");
        store.SetString(nulKey, std::string("x\0y", 3));
        store.SetString("", "empty key");
        store.SetInt("retyped", 5);
        EXPECT_TRUE(store.Save());
        // Changed after the save: reaches the file when the store closes.
        store.SetString("retyped", "now text");
        store.SetInt("late", 7);
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);
    // -0.0 compares equal to 0.0, so only the sign bit shows that it was kept. The default is
    // positive, so a missing key fails here too.
    EXPECT_TRUE(std::signbit(store.GetFloat("negzero", 1.0f)));
    EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is not equal even to itself, so EXPECT_EQ could not be used.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_TRUE(store.HasKey("empty"));
    // The non-empty default tells a stored empty string from a missing key.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("text"), "ã ñ ç ♞");
    EXPECT_EQ(store.GetString(nulKey), std::string("x\0y", 3));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetString("retyped"), "now text");
    // The key was saved as an integer and then set to text. After the reopen no integer may be
    // left behind, so this getter falls back to its default.
    EXPECT_EQ(store.GetInt("retyped", -1), -1);
    EXPECT_EQ(store.GetInt("late"), 7);
}

// The getters do not convert: the integer 3 is not read as a float, nor the string 4 as a number.
// A value of another type is treated like a missing key, while HasKey looks at the key alone.
TEST(PreferenceStore, GetterOfAnotherTypeGivesItsDefault) {
    tovex_test::TempDir temp;
    PreferenceStore store(temp / "prefs.sqlite3");
    store.SetInt("i", 3);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "4");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s"));
}

TEST(PreferenceStore, DeletionsReachTheFile) {
    tovex_test::TempDir temp;
    const std::filesystem::path file = temp / "prefs.sqlite3";
    {
        PreferenceStore store(file);
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
        EXPECT_TRUE(store.Save());
        // The key is already in the file at this point, so the second Save has to remove it there
        // and not just from memory.
        store.DeleteKey("b");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.Save());
    }
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        // Both changes go out with one Save, so the order of the calls must survive: if the
        // deletion were applied last, it would take the new value with it.
        store.DeleteAll();
        store.SetInt("after", 2);  // set after DeleteAll: kept
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 2);
}

// A child process saves in a loop and reports each completed save through a pipe. The parent
// measures the pace of the saves and kills the child at a different point of a save each round;
// every round continues from what the last one left behind.
TEST(PreferenceStore, ProcessKilledWhileSavingLeavesTheLastCompletedSave) {
    tovex_test::TempDir temp;
    const std::filesystem::path file = temp / "prefs.sqlite3";
    // Length and letter both follow from i, so a stored blob can be checked from the number alone.
    // For i = 30 it is 530 bytes of e, as 30 % 26 = 4.
    auto blob = [](int i) {
        return std::string(static_cast<std::size_t>(500 + i % 3000), static_cast<char>('a' + i % 26));
    };
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The parent's store from the previous round was closed at the end of the loop body, so no
        // open SQLite connection is carried across the fork, which SQLite does not support.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PreferenceStore store(file);
            // The first round finds no n and starts at -1 + 1 = 0; later rounds go on from the
            // stored number.
            int start = store.GetInt("n", -1) + 1;
            for (int i = start; i < start + 1000000; ++i) {
                store.SetInt("n", i);
                store.SetFloat("f", static_cast<float>(i) * 0.5f);
                store.SetString("s", fmt::format("v{}", i));
                store.SetString("blob", blob(i));
                // _exit skips destructors and the exit handlers inherited from the test process.
                // The codes 2 and 3 tell a failed save from a failed report in the status the
                // parent prints.
                if (!store.Save()) _exit(2);
                // The number is sent only after Save returned true, so each report stands for a
                // completed save. A pipe write this small is atomic, so the parent does not see
                // half a number.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
            _exit(0);
        }
        // If the parent kept its own copy of the write end, the draining read after the kill would
        // never see the end of the pipe and would block.
        close(fds[1]);
        int last = -1;
        int got = 0;
        constexpr int kReports = 30;
        auto first = std::chrono::steady_clock::now();
        for (int reports = 0; reports < kReports && read(fds[0], &got, sizeof got) == sizeof got; ++reports) {
            if (reports == 0) first = std::chrono::steady_clock::now();
            last = got;
        }
        // The clock starts at the first report, which leaves out the time to open the store. 30
        // reports span 29 saves, hence the division by kReports - 1.
        auto pace = (std::chrono::steady_clock::now() - first) / (kReports - 1);
        // The wait is a part of one save: 0.5 / 8 of the pace in round 0, up to 7.5 / 8 in round
        // 7.
        std::this_thread::sleep_for(pace * (round + 0.5) / kRounds);
        kill(child, SIGKILL);
        while (read(fds[0], &got, sizeof got) == sizeof got) last = got;  // reports sent before it died
        close(fds[0]);
        int status = 0;
        // Once waitpid returns, the child is gone and its file locks are released, so the parent
        // can open the same file.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with " << status;
        ASSERT_GE(last, 0);

        engine::LogCapture capture;
        PreferenceStore store(file);
        int n = store.GetInt("n", -1);
        // The save after the last report may have committed before the kill.
        EXPECT_TRUE(n == last || n == last + 1) << "stored " << n << ", last reported " << last;
        // All four values were set before one Save, so they must belong to the same n. A mix would
        // mean that a save was applied in part.
        EXPECT_EQ(store.GetFloat("f"), static_cast<float>(n) * 0.5f);
        EXPECT_EQ(store.GetString("s"), fmt::format("v{}", n));
        EXPECT_EQ(store.GetString("blob"), blob(n));
        EXPECT_EQ(capture.Count("damaged"), 0);
    }
}

TEST(PreferenceStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    // A healthy file with enough rows to span many pages.
    tovex_test::TempDir source;
    {
        PreferenceStore store(source / "prefs.sqlite3");
        for (int i = 0; i < 200; ++i) store.SetString(fmt::format("key{}", i), std::string(500, 'x'));
    }
    const std::string healthy = ReadAll(source / "prefs.sqlite3");
    // The edits below need this size: the scribbling reaches offset 39999.
    ASSERT_GT(healthy.size(), 100000u);
    std::string scribbled = healthy;
    // The header at the start stays intact, so this damage cannot be told from the first bytes of
    // the file.
    for (std::size_t i = 20000; i < 40000; ++i) scribbled[i] = static_cast<char>(i * 7);
    // The schema format number (a big-endian word at 44) of a later SQLite than any there is.
    std::string future = healthy;
    // The length is given because the string begins with zero bytes. The word then reads as 5, and
    // SQLite's schema formats run from 1 to 4.
    future.replace(44, 4, std::string("\0\0\0\x05", 4));

    const std::pair<const char*, std::string> damages[] = {
        {"garbage", std::string(8192, 'g')},
        {"text", "not a database at all\n"},
        {"truncated to half", healthy.substr(0, healthy.size() / 2)},
        {"truncated to 100 bytes", healthy.substr(0, 100)},
        {"pages overwritten", scribbled},
        {"unsupported file format", future},
    };
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        tovex_test::TempDir temp;
        const std::filesystem::path file = temp / "prefs.sqlite3";
        // The second pass damages the same path again while the first damaged file still lies
        // beside it. The new one must get the next number and leave the old one alone.
        for (int n = 1; n <= 2; ++n) {
            WriteAll(file, bytes);
            engine::LogCapture capture;
            {
                PreferenceStore store(file);
                // Even where some rows could still be read, as in a file cut in half, the store
                // starts empty.
                EXPECT_FALSE(store.HasKey("key0"));
                store.SetInt("fresh", n);
                EXPECT_TRUE(store.Save());
            }
            // The open reports the damage once, and the save and the close that follow add
            // nothing.
            ASSERT_EQ(capture.Lines().size(), 1u);
            EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Error);
            EXPECT_NE(capture.Lines()[0].text.find("damaged"), std::string::npos) << capture.Lines()[0].text;
            const std::filesystem::path aside = temp / (fmt::format("prefs.sqlite3.damaged-{}", n));
            EXPECT_EQ(ReadAll(aside), bytes);
            // Without this the error from the first open would be counted against the reopened
            // store.
            capture.Clear();
            PreferenceStore reopened(file);
            EXPECT_EQ(reopened.GetInt("fresh"), n);
            EXPECT_EQ(capture.Count("damaged"), 0);
        }
    }
}

TEST(PreferenceStore, UnusableFileKeepsValuesInMemoryAndReportsFailedSaves) {
    tovex_test::TempDir temp;
    // A directory in the file's place makes the open fail without any change of permissions.
    std::filesystem::create_directory(temp / "prefs.sqlite3");
    engine::LogCapture capture;
    PreferenceStore store(temp / "prefs.sqlite3");
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(std::filesystem::is_directory(temp / "prefs.sqlite3"));  // nothing moved or removed
    // Both saves fail, but the message is logged once.
    EXPECT_EQ(capture.Count("not saved"), 1);
}

// A store the player cannot write (a read-only data folder, or file) still gives its values; one
// error says nothing will be saved, and the file stays as it was.
TEST(PreferenceStore, ReadOnlyFileOrFolderKeepsItsValuesAndSaysOnceThatNothingIsSaved) {
    for (bool wholeFolder : {true, false}) {
        SCOPED_TRACE(wholeFolder ? "read-only folder" : "read-only file");
        tovex_test::TempDir temp;
        const std::filesystem::path file = temp / "prefs.sqlite3";
        {
            PreferenceStore store(file);
            store.SetInt("level", 7);
            store.SetString("install", "20240101");
        }
        const std::string before = ReadAll(file);
        // The first store must be closed by now: it never calls Save, so its two values reach the
        // file only on closing.
        tovex_test::FileModeGuard readOnly(wholeFolder ? temp.Path() : file,
                                           wholeFolder ? tovex_test::kReadOnlyFolder : std::filesystem::perms::owner_read);
        engine::LogCapture capture;
        {
            PreferenceStore store(file);
            EXPECT_EQ(store.GetInt("level"), 7);
            EXPECT_EQ(store.GetString("install"), "20240101");
            store.SetInt("level", 8);
            EXPECT_EQ(store.GetInt("level"), 8);
            EXPECT_FALSE(store.Save());
            EXPECT_FALSE(store.Save());
        }
        // The open, two failed saves and a close with a changed level still pending give one line
        // between them.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find("nothing will be saved"), std::string::npos) << capture.Lines()[0].text;
        EXPECT_EQ(ReadAll(file), before);
        // Missing write access must not be taken for damage, or a good file would be moved aside.
        EXPECT_FALSE(std::filesystem::exists(temp / "prefs.sqlite3.damaged-1"));
    }
}

// Four threads share one store, but each writes only its own 20 keys. The final values therefore
// do not depend on how the threads interleave, while sets, gets and saves still overlap inside the
// store.
TEST(PreferenceStoreThreaded, ConcurrentMisuseStaysConsistent) {
    tovex_test::TempDir temp;
    const std::filesystem::path file = temp / "prefs.sqlite3";
    {
        PreferenceStore store(file);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&store, t] {
                for (int i = 0; i < 200; ++i) {
                    std::string key = fmt::format("t{}-{}", t, i % 20);
                    store.SetInt(key, i);
                    if (i % 7 == 0) {
                        EXPECT_TRUE(store.Save());
                    }
                    EXPECT_GE(store.GetInt(key, -1), 0);
                }
            });
        }
        // The threads hold a reference to the store, so they must end before the scope closes it.
        // A thread's last Save is at i = 196, so values set after that may be left for the close
        // to write.
        for (std::thread& thread : threads) thread.join();
    }
    PreferenceStore store(file);
    for (int t = 0; t < 4; ++t) {
        for (int k = 0; k < 20; ++k) {
            // i runs up to 199, so key k is last written at i = 180 + k: key 5 ends with 185, as
            // 185 % 20 = 5.
            EXPECT_EQ(store.GetInt(fmt::format("t{}-{}", t, k)), 180 + k);
        }
    }
}

}  // namespace
