/*
 * Runs the resource update from end to end against a local HTTP server. A test fills the in-memory
 * local table, serves a remote one, then calls Check to compare them and Update to fetch the
 * bundles that differ, stepping frames until each callback reports. Fetched bundles are noted in a
 * record file, and the new table is installed only after every wanted bundle has arrived intact.
 * The asset table, update manager and server address are global, so the fixtures reset them before
 * and after each test. The last tests exercise the record file by itself.
 */
#include "framework/update/res_update_mgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/net/res_downloader.h"
#include "framework/resources/asset_data_package.h"
#include "framework/resources/asset_data_table.h"
#include "framework/runtime/asset_table_file.h"
#include "framework/runtime/encrypt_util.h"
#include "framework/runtime/nrbf_writer.h"
#include "framework/update/res_update_config.h"
#include "framework/update/res_update_record.h"
#include "tests/framework/net/net_world.h"

namespace {

using fw::ResPackage;
using fw::ResUpdateMgr;
using tovex_test::HttpTestServer;

// One row of an asset table. Build time comes before size here, while AddAssetBundleName takes the
// size first, so {"x", "y", 2, 100} is a bundle of 100 bytes built at time 2.
struct Unit {
    std::string name;
    std::string md5;
    std::int64_t buildTime;
    std::int32_t size;
};

std::string Md5(const std::string& bytes) { return fw::EncryptUtil::Md532(bytes); }

// Serialises the rows into the binary form that the updater downloads. A failed write is reported
// as a test failure and gives an empty string.
std::string TableBytes(const std::vector<Unit>& units) {
    fw::AssetDataPackage package("pkg", "pkg", 5);
    for (const Unit& u : units) package.AddAssetBundleName(u.name, {}, u.md5, u.size, u.buildTime);
    fw::NrbfWriteResult written = fw::WriteNrbf(fw::AssetTableToGraph(package.GetSerializeData()));
    EXPECT_TRUE(written.bytes) << written.error;
    return written.bytes ? std::string(written.bytes->begin(), written.bytes->end()) : std::string();
}

class HotUpdateThreaded : public tovex_test::NetWorld {
protected:
    // Leftovers from an earlier test are cleared before the package is added. The server belongs
    // to the base class, so its address is available here.
    HotUpdateThreaded() {
        fw::AssetDataTable::S().Reset();
        ResUpdateMgr::S().Clear();
        fw::ResUpdateConfig::RES_WEB_URL = server.Url("/res/");
        ResUpdateMgr::S().AddPackage(ResPackage("pkg", ""));
    }
    ~HotUpdateThreaded() override {
        ResUpdateMgr::S().Clear();
        fw::ResUpdateConfig::RES_WEB_URL.clear();
        fw::AssetDataTable::S().Reset();
    }

    void Local(const Unit& u) {
        fw::AssetDataTable::PackagePtr package;
        fw::AssetDataTable::S().AddAssetBundleName(u.name, {}, u.md5, u.size, u.buildTime, package);
    }
    void Remote(const std::vector<Unit>& units) {
        // The exact bytes are kept so that a test can compare the installed table with what was
        // served.
        remoteTable = TableBytes(units);
        server.Route("/res/pkg/asset_bindle_config.bin", HttpTestServer::File(remoteTable));
    }
    // Steps whole frames (real timers advance) until the condition holds.
    bool Frames(const std::function<bool()>& done) {
        // A stalled download ends the wait after 20 seconds with a failure instead of hanging the
        // run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // An empty result means that the callback did not arrive in time, which is distinct from a
    // reported false.
    std::optional<bool> Check() {
        std::optional<bool> result;
        ResUpdateMgr::S().CheckUpdate([&](bool r) { result = r; });
        EXPECT_TRUE(Frames([&] { return result.has_value(); }));
        return result;
    }
    // Works on what the preceding Check found, so tests call Check first.
    std::optional<bool> Update() {
        std::optional<bool> result;
        ResUpdateMgr::S().StartUpdate([&](bool r) { result = r; });
        EXPECT_TRUE(Frames([&] { return result.has_value(); }));
        return result;
    }

    std::string remoteTable;
    const std::string bundleA = std::string(3000, 'a') + "A";
    const std::string bundleB = "bbbb";
};

TEST_F(HotUpdateThreaded, FetchesTheStaleBundleAndInstallsTheTable) {
    Local({"pkg/a.bundle", "old", 1, 10});
    // The remote copy of b has a later build time but the same digest and size, so it is not
    // stale.
    Local({"pkg/b.bundle", Md5(bundleB), 1, 4});
    Remote({{"pkg/a.bundle", Md5(bundleA), 2, static_cast<std::int32_t>(bundleA.size())},
            {"pkg/b.bundle", Md5(bundleB), 2, 4}});
    server.Route("/res/pkg/a.bundle", HttpTestServer::File(bundleA));
    server.Route("/res/pkg/b.bundle", HttpTestServer::File(bundleB));

    EXPECT_EQ(Check(), true);
    EXPECT_EQ(ResUpdateMgr::S().needUpdateFileCount(), 1);
    EXPECT_EQ(ResUpdateMgr::S().needUpdateFileSize(), static_cast<float>(bundleA.size()));
    EXPECT_EQ(Update(), true);
    EXPECT_EQ(server.RequestCount("/res/pkg/a.bundle"), 1);
    EXPECT_EQ(server.RequestCount("/res/pkg/b.bundle"), 0);
    EXPECT_EQ(Read(Data("Res/pkg/a.bundle")), bundleA);
    EXPECT_EQ(Read(Data("Res/pkg/asset_bindle_config.bin")), remoteTable);
    // The downloaded table is moved out of the download folder, and the record, needed only while
    // an update is incomplete, is gone too.
    EXPECT_FALSE(std::filesystem::exists(Data("Download/pkg/asset_bindle_config.bin")));
    EXPECT_FALSE(std::filesystem::exists(Data("Res/pkg/update_config.bin")));
    EXPECT_EQ(ResUpdateMgr::S().alreadyUpdateFileCount(), 1);
    EXPECT_FALSE(ResUpdateMgr::S().needUpdate());
}

TEST_F(HotUpdateThreaded, TwoChecksReportTheSameSize) {
    // Nothing is registered locally, so both bundles count as missing: 100 + 50 = 150.
    Remote({{"pkg/a.bundle", "x", 2, 100}, {"pkg/c.bundle", "y", 2, 50}});
    EXPECT_EQ(Check(), true);
    EXPECT_EQ(ResUpdateMgr::S().needUpdateFileSize(), 150.0f);
    EXPECT_EQ(Check(), true);
    // The second check starts its totals afresh; adding to the old ones would give 300.
    EXPECT_EQ(ResUpdateMgr::S().needUpdateFileSize(), 150.0f);
    EXPECT_EQ(ResUpdateMgr::S().needUpdateFileCount(), 2);
}

TEST_F(HotUpdateThreaded, ABlackListedBundleIsNeitherCountedNorFetched) {
    // The fixture has already added the package without a black list, so it is removed and added
    // again with one.
    ResUpdateMgr::S().Clear();
    ResPackage package("pkg", "");
    package.updateBlackList().push_back("pkg/c.bundle");
    ResUpdateMgr::S().AddPackage(package);
    Remote({{"pkg/a.bundle", Md5(bundleA), 2, static_cast<std::int32_t>(bundleA.size())}, {"pkg/c.bundle", "y", 2, 50}});
    server.Route("/res/pkg/a.bundle", HttpTestServer::File(bundleA));
    EXPECT_EQ(Check(), true);
    EXPECT_EQ(ResUpdateMgr::S().needUpdateFileCount(), 1);
    EXPECT_EQ(Update(), true);
    EXPECT_EQ(server.RequestCount("/res/pkg/c.bundle"), 0);
}

TEST_F(HotUpdateThreaded, ABundleWithTheWrongDigestIsNotInstalled) {
    // The size is right and only the digest is wrong, so the size check alone could not catch
    // this.
    Remote({{"pkg/a.bundle", Md5("something else"), 2, static_cast<std::int32_t>(bundleA.size())}});
    server.Route("/res/pkg/a.bundle", HttpTestServer::File(bundleA));
    EXPECT_EQ(Check(), true);
    EXPECT_EQ(Update(), false);
    EXPECT_FALSE(std::filesystem::exists(Data("Res/pkg/a.bundle")));
    // The new table must not be installed without its bundle, or the next check would take the
    // missing bundle for current.
    EXPECT_FALSE(std::filesystem::exists(Data("Res/pkg/asset_bindle_config.bin")));
    EXPECT_TRUE(log.Contains("has md5"));
    EXPECT_TRUE(ResUpdateMgr::S().needUpdate());
}

TEST_F(HotUpdateThreaded, FailFailSucceedFetchesThreeTimesAndSucceeds) {
    Remote({{"pkg/a.bundle", Md5(bundleA), 2, static_cast<std::int32_t>(bundleA.size())}});
    std::atomic<int> calls{0};
    server.Route("/res/pkg/a.bundle", [&](const HttpTestServer::Request& r) {
        // The first two requests fail and the third is served. The counter is atomic because the
        // handler may run on another thread than the test.
        if (++calls <= 2) return HttpTestServer::Response{.status = 500, .reason = "Internal Server Error"};
        return HttpTestServer::File(bundleA)(r);
    });
    EXPECT_EQ(Check(), true);
    EXPECT_EQ(Update(), true);
    EXPECT_EQ(server.RequestCount("/res/pkg/a.bundle"), 3);
    // One message for each retry: the first attempt is not a retry, so three fetches log it twice.
    EXPECT_EQ(log.Count("## Try Start Update Failed Res."), 2);
    EXPECT_EQ(Read(Data("Res/pkg/a.bundle")), bundleA);
}

TEST_F(HotUpdateThreaded, ABundleThatAlwaysFailsEndsInFailureAndTheRecordKeepsTheOthers) {
    Remote({{"pkg/a.bundle", Md5(bundleA), 2, static_cast<std::int32_t>(bundleA.size())}, {"pkg/c.bundle", "y", 2, 50}});
    server.Route("/res/pkg/a.bundle", HttpTestServer::File(bundleA));
    server.Route("/res/pkg/c.bundle", HttpTestServer::Status(404, "Not Found"));
    EXPECT_EQ(Check(), true);
    EXPECT_EQ(Update(), false);
    // One first attempt plus the full number of retry batches; retries cover only what failed, so
    // a is fetched once.
    EXPECT_EQ(server.RequestCount("/res/pkg/c.bundle"), 1 + fw::ResPackageHandler::kMaxRetryBatches);
    EXPECT_EQ(server.RequestCount("/res/pkg/a.bundle"), 1);
    EXPECT_FALSE(std::filesystem::exists(Data("Res/pkg/asset_bindle_config.bin")));
    // The record keeps the fetched bundle, so the next check wants only the other one.
    EXPECT_EQ(Read(Data("Res/pkg/update_config.bin")),
              "pkg/a.bundle:" + Md5(bundleA) + ":" + std::to_string(bundleA.size()) + ":2\n");
    EXPECT_EQ(Check(), true);
    EXPECT_EQ(ResUpdateMgr::S().needUpdateFileCount(), 1);
    // The recorded a counts as current although no table was installed, leaving only the 50 bytes
    // of c.
    EXPECT_EQ(ResUpdateMgr::S().needUpdateFileSize(), 50.0f);
}

TEST_F(HotUpdateThreaded, ATableNamingAParentFolderWritesNothing) {
    Remote({{"pkg/a.bundle", "x", 2, 10}, {"../x", "y", 2, 10}});
    // The file is really served, so a request for it would succeed and show up in the counts
    // below.
    server.Route("/res/x", HttpTestServer::File("evil"));
    // One bad name refuses the whole table, so even the well-formed entry for a is not fetched.
    EXPECT_EQ(Check(), false);
    EXPECT_EQ(Update(), true);  // nothing to fetch
    EXPECT_EQ(server.RequestCount("/res/x"), 0);
    EXPECT_EQ(server.RequestCount("/res/pkg/a.bundle"), 0);
    EXPECT_TRUE(log.Contains("table refused"));
    EXPECT_FALSE(std::filesystem::exists(Data("Res/x")));
    EXPECT_FALSE(std::filesystem::exists(Data("Download/pkg/asset_bindle_config.bin")));
    EXPECT_FALSE(std::filesystem::exists(Data("Res/pkg/asset_bindle_config.bin")));
}

TEST_F(HotUpdateThreaded, WithoutAServerAddressTheUpdateStaysOff) {
    fw::ResUpdateConfig::RES_WEB_URL.clear();
    Remote({{"pkg/a.bundle", "x", 2, 10}});
    EXPECT_EQ(Check(), false);
    // Not even the remote table is requested.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HotUpdateThreaded, AFailedRemoteTableStillReports) {
    server.Route("/res/pkg/asset_bindle_config.bin", HttpTestServer::Status(404, "Not Found"));
    // The callback must come on failure too, or a caller waiting for it would never go on.
    EXPECT_EQ(Check(), false);
    EXPECT_TRUE(log.Contains("Download remote abConfig File Failed."));
}

class UpdateRecordTest : public tovex_test::NetWorld {
protected:
    UpdateRecordTest() { fw::AssetDataTable::S().Reset(); }
    ~UpdateRecordTest() override { fw::AssetDataTable::S().Reset(); }
    // The second argument becomes a folder between the resource root and the package name, as the
    // path in the first test shows.
    fw::ResUpdateRecord record{ResPackage("pkg", "sub/")};
};

TEST_F(UpdateRecordTest, ReadsLinesOfFourFieldsAndStopsAtABadOne) {
    EXPECT_EQ(record.recordFilePath(), Data("Res/sub/pkg/update_config.bin"));
    // The blank line and the one with three fields are skipped, and a fifth field is ignored. The
    // size "x" in c ends the reading, so d is lost and only a and b remain.
    Write(record.recordFilePath(),
          "a:m1:10:100\n\nshort:m:1\nb:m2:20:200:extra\nc:m3:x:300\nd:m4:40:400\n");
    record.Load();
    ASSERT_EQ(record.records().size(), 2u);
    EXPECT_EQ(record.records()[1].name, "b");
    EXPECT_EQ(record.records()[1].fileSize, 20);
    EXPECT_EQ(record.records()[1].buildTime, 200);
    EXPECT_TRUE(log.Contains("does not hold a size and a time"));

    Write(record.recordFilePath(), "a:m1:10:100\n../../evil:m:1:1\n");
    record.Load();
    // Loading replaces the earlier records, so the count drops from two to one; the name that
    // climbs out of the folder is left out.
    EXPECT_EQ(record.records().size(), 1u);
    EXPECT_TRUE(log.Contains("refused bundle name"));
}

TEST_F(UpdateRecordTest, AddsLinesAndPatchesTheTable) {
    fw::AssetDataTable::PackagePtr package;
    fw::AssetDataTable::S().AddAssetBundleName("a.bundle", {}, "old", 10, 1, package);
    record.AddRecord("a.bundle", "new", 30, 9);
    record.AddRecord("fresh.bundle", "f", 5, 7);
    // A colon in the name would break the line format, so this entry is not written.
    record.AddRecord("bad:name", "x", 1, 1);
    // Closing comes before the read, so that buffered lines are in the file.
    record.Close();
    EXPECT_EQ(Read(record.recordFilePath()), "a.bundle:new:30:9\nfresh.bundle:f:5:7\n");
    fw::ResUpdateRecord again{ResPackage("pkg", "sub/")};
    again.Load();
    // The known bundle has its digest, size and time overwritten, and the unknown one is added to
    // the table.
    again.ModifyAssetDataTable(fw::AssetDataTable::S());
    const fw::ABUnit* a = fw::AssetDataTable::S().GetABUnit("a.bundle");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->md5, "new");
    EXPECT_EQ(a->fileSize, 30);
    EXPECT_EQ(a->buildTime, 9);
    ASSERT_TRUE(fw::AssetDataTable::S().GetABUnit("fresh.bundle"));
    again.Delete();
    // Both record objects name the same package and folder, so deleting through one removes the
    // other's file.
    EXPECT_FALSE(std::filesystem::exists(record.recordFilePath()));
}

}  // namespace
