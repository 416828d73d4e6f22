/*
 * The tests write archives with libzip, have ZipMgr unpack them, and compare the files on disk
 * with what went in. Data takes one of two ways: UnZip gets paths and reports through callbacks
 * that fill the fixture's fields while the test pumps, and UnZipData gets the archive bytes and
 * answers by its return value. Both ways are held to the rule that an archive with an unsafe entry
 * leaves nothing behind, not even the target folder.
 */
#include "framework/update/zip_mgr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/framework/net/net_world.h"

namespace {

using fw::ZipMgr;

// A name ending in '/' makes a folder entry, and its content is then ignored. With link set,
// content is the link's target.
struct ZipEntry {
    std::string name;
    std::string content;
    bool link = false;
};

// Writes an archive with exactly these entries (names as given, "../" included).
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const ZipEntry& e : entries) {
        zip_int64_t index;
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The last argument 0 leaves the buffer with the caller, and libzip reads it as late
            // as zip_close. The entries must therefore outlive that call, which the reference
            // parameter ensures.
            zip_source_t* source = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
            index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        ASSERT_GE(index, 0) << e.name;
        if (e.link) {
            // The Unix mode sits in the upper 16 bits of the external attributes: S_IFLNK | 0777
            // is 0xA1FF, stored as 0xA1FF0000.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Lists folders as well as files. The sort is needed because directory iteration has no fixed
// order, and a missing root gives an empty list instead of an exception.
std::vector<std::string> FilesBelow(const std::filesystem::path& root) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error); !error && it != std::filesystem::end(it);
         it.increment(error)) {
        files.push_back(std::filesystem::relative(it->path(), root).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The callbacks add to these fields and nothing here clears them, so a test that unzips more than
// once must reset what it checks.
class ZipMgrThreaded : public tovex_test::NetWorld {
protected:
    ZipMgr& zips = *ZipMgr::S();
    std::vector<std::string> errors;
    int finished = 0;
    std::vector<float> progress;

    void Unzip(const std::string& zip, const std::string& out) {
        zips.UnZip(
            zip, out, [this](const std::string&, const std::string&) { ++finished; },
            [this](const std::string&, const std::string&, const std::string& e) { errors.push_back(e); },
            [this](const std::string&, const std::string&, float p) { progress.push_back(p); });
        // The callbacks capture this, so the helper waits until no worker is left before the test
        // reads the fields.
        ASSERT_TRUE(Pump([&] { return zips.workerCount() == 0; }));
    }
};

TEST_F(ZipMgrThreaded, AnArchiveWithAnUnsafeEntryWritesNothing) {
    // "a/../../evil" goes one folder down and two up, so like "../evil" it would land in root/out,
    // where the listing of root would show it.
    const struct {
        const char* why;
        ZipEntry bad;
    } cases[] = {
        {"parent folder", {"../evil", "x"}},
        {"deeper parent folder", {"a/../../evil", "x"}},
        {"absolute", {"/tmp/evil", "x"}},
        {"link", {"a/link", "/etc/passwd", true}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string root = (temp.Path() / ("case" + std::to_string(n++))).string();
        std::filesystem::create_directories(root);
        // The bad entry comes third, so unpacking entry by entry would already have written
        // first.txt and dir.
        WriteZip(root + "/p.zip", {{"first.txt", "first"}, {"dir/", ""}, c.bad, {"last.txt", "last"}});
        errors.clear();
        finished = 0;
        Unzip(root + "/p.zip", root + "/out/pkg");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(FilesBelow(root), std::vector<std::string>{"p.zip"});
    }
    EXPECT_EQ(log.Count("refused"), 4);
}

TEST_F(ZipMgrThreaded, AGoodArchiveUnpacksWithItsFolders) {
    const std::string root = temp.Path().string();
    WriteZip(root + "/p.zip", {{"a.txt", "alpha"}, {"empty/", ""}, {"sub/deep/b.bin", std::string(100000, 'b')}});
    std::filesystem::create_directories(root + "/out");
    // The old text is longer than "alpha", so overwriting without truncating would leave its tail
    // and fail the read below.
    Write(root + "/out/a.txt", "old text that is longer");  // replaced
    Unzip(root + "/p.zip", root + "/out");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(FilesBelow(root + "/out"),
              (std::vector<std::string>{"a.txt", "empty", "sub", "sub/deep", "sub/deep/b.bin"}));
    EXPECT_EQ(Read(root + "/out/a.txt"), "alpha");
    EXPECT_EQ(Read(root + "/out/sub/deep/b.bin"), std::string(100000, 'b'));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(ZipMgrThreaded, InMemoryArchives) {
    const std::string root = temp.Path().string();
    WriteZip(root + "/good.zip", {{"one.txt", "1"}, {"two.txt", "2"}});
    WriteZip(root + "/bad.zip", {{"ok.txt", "1"}, {"../evil", "2"}});
    const std::string good = Read(root + "/good.zip");
    const std::string bad = Read(root + "/bad.zip");

    EXPECT_TRUE(zips.UnZipData(fw::AsBytes(good), root + "/mem"));
    EXPECT_EQ(Read(root + "/mem/two.txt"), "2");
    EXPECT_FALSE(zips.UnZipData(fw::AsBytes(bad), root + "/memBad"));
    EXPECT_FALSE(std::filesystem::exists(root + "/memBad"));
    EXPECT_TRUE(log.Contains("Unzip Data error: "));

    // Without a target folder the call hands back the content of one entry, here that of one.txt,
    // the first added.
    const auto first = zips.UnZipData(fw::AsBytes(good));
    ASSERT_TRUE(first);
    EXPECT_EQ(fw::AsText(*first), "1");
    EXPECT_FALSE(zips.UnZipData(fw::AsBytes(std::string("not a zip"))));
}

}  // namespace
