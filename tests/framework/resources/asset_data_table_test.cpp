/*
 * Checks how asset names lead to bundles through a table of packages. An asset entry carries an
 * index into its own package's bundle list, so that index means nothing in another package. Most
 * tests build packages in memory and add them to a table; asset lookups then need SetI18NRes to
 * pick the active packages, while unit lookups do not. Later tests take tables through their file
 * form, load files that are no valid table, and compare an old table with a new one to list
 * outdated bundles.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/resources/asset_data_table.h"
#include "framework/runtime/nrbf_reader.h"
#include "tests/framework/resources/res_world.h"

namespace {

using fw::AssetDataPackage;
using fw::AssetDataTable;
using fw::SerializeDataRecord;
using tovex_test::TableBytes;

// A package of one bundle `bundle` holding `assets`.
std::shared_ptr<AssetDataPackage> Package(const std::string& key, std::int64_t buildTime, const std::string& bundle,
                                          std::vector<std::string> assets, const std::string& md5 = "m") {
    auto package = std::make_shared<AssetDataPackage>(key, key, buildTime);
    // The returned index ties each asset to this bundle; it is 0 here, as the package is new.
    const std::int32_t index = package->AddAssetBundleName(bundle, {}, md5, 10, buildTime);
    for (const std::string& asset : assets) package->AddAssetData(fw::AssetData(asset, fw::eResType::kABAsset, index));
    return package;
}

TEST(AssetDataTable, OfOneKeyTheLargerBuildTimeWinsInEitherOrderAndTheLaterLoadOnATie) {
    struct Case {
        std::int64_t first, second;
        std::string winner;
    };
    // The numbers are build times in load order: 7 then 5 keeps the package loaded first, so load
    // order decides only between equal times, as with 6 and 6.
    for (const Case& c : {Case{5, 7, "second"}, Case{7, 5, "first"}, Case{6, 6, "second"}}) {
        AssetDataTable table;
        table.AddPackage(Package("hub", c.first, "first", {"a"}));
        table.AddPackage(Package("hub", c.second, "second", {"a"}));
        // One package is left, so the loser is dropped whole and not merged into the winner.
        ASSERT_EQ(table.allAssetDataPackages().size(), 1u) << c.first << "/" << c.second;
        EXPECT_EQ(table.allAssetDataPackages()[0]->GetAllABUnit()[0].abName, c.winner) << c.first << "/" << c.second;
    }
}

TEST(AssetDataTable, LanguagePackagesAreActiveOnlyForTheirTag) {
    AssetDataTable table;
    table.AddPackage(Package("ui/i18res/[PT]", 1, "pt", {"title_pt"}));
    table.AddPackage(Package("ui/i18res/[EN]", 1, "en", {"title_en"}));
    table.AddPackage(Package("ui/i18res", 1, "untagged", {"title_untagged"}));
    table.AddPackage(Package("ui", 1, "ui", {"button"}));
    // Chooses among the packages already added, so it has to follow the AddPackage calls for their
    // assets to be found.
    table.SetI18NRes("EN");
    EXPECT_NE(table.GetAssetData("title_en"), nullptr);
    EXPECT_NE(table.GetAssetData("button"), nullptr);
    EXPECT_EQ(table.GetAssetData("title_pt"), nullptr);
    EXPECT_EQ(table.GetAssetData("title_untagged"), nullptr);  // "i18res" without "[EN]"
    table.SetI18NRes("en");                                     // the tag is case-sensitive
    EXPECT_EQ(table.GetAssetData("title_en"), nullptr);
}

// The two lookups settle a name clash in opposite ways, so the asset entry and the unit returned
// for one bundle name can come from different packages.
TEST(AssetDataTable, AssetsComeFromTheFirstLoadedPackageAndUnitsFromTheLast) {
    AssetDataTable table;
    table.AddPackage(Package("one", 1, "shared", {"icon"}, "md5-one"));
    table.AddPackage(Package("two", 1, "shared", {"icon"}, "md5-two"));
    table.SetI18NRes("EN");
    EXPECT_EQ(table.GetAssetBundleName("icon", 0), "shared");
    EXPECT_EQ(table.GetABUnit("shared")->md5, "md5-two");
    // The asset's entry is the first package's: its bundle index points into "one".
    EXPECT_EQ(table.GetAssetDataPackage("one")->GetAssetData("icon"), table.GetAssetData("icon"));
    // Before SetI18NRes a new package answers unit lookups but no asset lookups.
    table.AddPackage(Package("three", 1, "late", {"late_asset"}));
    EXPECT_NE(table.GetABUnit("late"), nullptr);
    EXPECT_EQ(table.GetAssetData("late_asset"), nullptr);
}

TEST(AssetDataPackage, EntriesAreKeyedInLowerCaseButTheBundleStepMatchesExactly) {
    AssetDataPackage package("hub", "hub", 1);
    const std::int32_t index = package.AddAssetBundleName("hub", {}, "m", 1, 1);
    package.AddAssetData(fw::AssetData("homepanel", fw::eResType::kABAsset, index));
    package.AddAssetData(fw::AssetData("MixedStored", fw::eResType::kABAsset, index));
    ASSERT_NE(package.GetAssetData("HomePanel"), nullptr);
    EXPECT_EQ(package.GetAssetBundleName("homepanel", index), "hub");
    // This step looks for the name as written among the lower-case keys, so a name with capitals
    // gives nullopt even though GetAssetData has found its entry.
    EXPECT_EQ(package.GetAssetBundleName("HomePanel", index), std::nullopt);
    // An entry stored in mixed case is found, and then fails the bundle step with its own name.
    const fw::AssetData* mixed = package.GetAssetData("mixedstored");
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(package.GetAssetBundleName(mixed->assetName(), index), std::nullopt);
    EXPECT_EQ(package.GetAssetBundleName("homepanel", 1), std::nullopt);  // index out of range
}

TEST(AssetDataPackage, AddingReportsBadAndDuplicateNamesAndKeepsTheFirst) {
    engine::LogCapture log;
    AssetDataPackage package("hub", "hub", 1);
    EXPECT_EQ(package.AddAssetBundleName("hub", {}, "first", 1, 1), 0);
    // A repeated name returns the index already given, 0, and leaves the first unit as it was, so
    // the caller still gets a usable index.
    EXPECT_EQ(package.AddAssetBundleName("hub", {"x"}, "second", 2, 2), 0);
    EXPECT_EQ(package.GetAllABUnit().size(), 1u);
    EXPECT_EQ(package.GetAllABUnit()[0].md5, "first");
    EXPECT_EQ(package.AddAssetBundleName("", {}, "m", 1, 1), -1);

    // The trailing space only earns a log line: the entry is still added and the call returns
    // true.
    EXPECT_TRUE(package.AddAssetData(fw::AssetData("name ", fw::eResType::kABAsset, 0)));
    EXPECT_TRUE(log.Contains("Asset Name Is InValid:name "));
    EXPECT_TRUE(package.AddAssetData(fw::AssetData("icon", fw::eResType::kABAsset, 0)));
    // ICON and icon share one lower-case key, so the second is refused although its type differs.
    // Both entries carry index 0, which is why the message names hub as the old and the new
    // bundle.
    EXPECT_FALSE(package.AddAssetData(fw::AssetData("ICON", fw::eResType::kABScene, 0)));
    EXPECT_TRUE(log.Contains("Already Add AssetData :ICON \n OldAB:hub      NewAB:hub"));
    EXPECT_EQ(package.GetAssetData("icon")->assetType(), fw::eResType::kABAsset);
}

TEST(AssetDataTable, PackageKeysComeFromTheBundleName) {
    struct Case {
        const char* name;
        const char* key;
        const char* path;
    };
    // After i18res or subres the next folder goes into the key in brackets, while the path keeps
    // it plain. Otherwise key and path are both the bundle's folder, and a name without a slash,
    // such as hub, stands for itself. SetI18NRes relies on the brackets: the tag EN selects a key
    // with [EN].
    for (const Case& c : {Case{"ui/i18res/EN/main.bundle", "ui/i18res/[EN]", "ui/i18res/EN"}, Case{"ui/main.bundle", "ui", "ui"},
                          Case{"hub", "hub", "hub"}, Case{"game/subres/lv1/a", "game/subres/[lv1]", "game/subres/lv1"}}) {
        std::string key, path;
        AssetDataTable::GetPackageKeyFromABName(c.name, key, path);
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(path, c.path) << c.name;
    }
}

TEST(AssetDataTable, FileFormRoundTripsAndAnEmptyDependencyListIsWrittenAsNone) {
    tovex_test::ResWorld world;
    AssetDataTable table;
    AssetDataTable::PackagePtr package;
    // The last argument is an output and receives the package the bundle was placed in. Both names
    // give the key ui, so they share one package and get the indexes 0 and 1.
    ASSERT_EQ(table.AddAssetBundleName("ui/main.bundle", {}, "m1", 5, 9, package), 0);
    ASSERT_EQ(table.AddAssetBundleName("ui/extra.bundle", {"ui/main.bundle"}, "m2", 6, 9, package), 1);
    // Index 1 places button in ui/extra.bundle. The key has to name a package the table already
    // has, so nope gives false.
    EXPECT_TRUE(table.AddAssetData("ui", fw::AssetData("button", fw::eResType::kABAsset, 1)));
    EXPECT_FALSE(table.AddAssetData("nope", fw::AssetData("x", fw::eResType::kABAsset, 0)));
    const std::string out = (world.Data() / "out").string() + "/";
    std::filesystem::create_directories(world.Data() / "out/ui");
    table.Save(out);

    fw::NrbfWriteResult written = fw::WriteNrbf(fw::AssetTableToGraph(package->GetSerializeData()));
    ASSERT_TRUE(written.bytes);
    fw::NrbfReadResult read = fw::ReadNrbf(*written.bytes);
    ASSERT_TRUE(read.graph) << read.error;
    // The first unit's empty dependency list is a null member, not an empty array.
    const fw::NrbfObject& units = read.graph->objects.at(std::get<fw::NrbfRef>(
        read.graph->objects.at(read.graph->rootId).values[1]).id);
    // Values are reached by position: the root's second value refers to the unit list, the list's
    // first value to the unit of ui/main.bundle, and that unit's second value is its dependency
    // list.
    const fw::NrbfObject& first = read.graph->objects.at(std::get<fw::NrbfRef>(units.values[0]).id);
    EXPECT_TRUE(std::holds_alternative<fw::NrbfNull>(first.values[1]));

    AssetDataTable loaded;
    loaded.LoadPackageFromFile(out + "ui/asset_bindle_config.bin", world.Files());
    loaded.SetI18NRes("EN");
    ASSERT_EQ(loaded.allAssetDataPackages().size(), 1u);
    EXPECT_EQ(loaded.allAssetDataPackages()[0]->GetSerializeData(), package->GetSerializeData());
    EXPECT_EQ(loaded.GetAllDependenciesByUrl("ui/extra.bundle"), std::vector<std::string>{"ui/main.bundle"});
    // The null member reads back as an empty list, so nullopt is left to mean that the table has
    // no such bundle.
    EXPECT_EQ(loaded.GetAllDependenciesByUrl("ui/main.bundle"), std::vector<std::string>{});
    EXPECT_EQ(loaded.GetAllDependenciesByUrl("missing"), std::nullopt);
}

TEST(AssetDataTable, DamagedOrForeignFilesAreLoggedAndSkipped) {
    tovex_test::ResWorld world;
    AssetDataTable table;
    table.AddPackage(Package("kept", 1, "kept", {"a"}));
    const std::string good = TableBytes("hub", 1, {{"hub", {"x"}}});
    struct Case {
        std::string bytes;
        const char* message;
    };
    for (const Case& c : {Case{good.substr(0, good.size() / 2), "Failed Deserialize AssetDataTable:"},
                          Case{"not a table", "Failed Deserialize AssetDataTable:"}, Case{"", "Failed Deserialize AssetDataTable:"}}) {
        engine::LogCapture log;
        tovex_test::WriteFile(world.Data() / "t.bin", c.bytes);
        table.LoadPackageFromFile((world.Data() / "t.bin").string(), world.Files());
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_EQ(table.allAssetDataPackages().size(), 1u);
    }
    engine::LogCapture log;
    table.LoadPackageFromFile((world.Data() / "missing.bin").string(), world.Files());
    EXPECT_TRUE(log.Contains("Failed Deserialize AssetDataTable:"));

    // A readable graph of another class.
    fw::SerializeDataRecord record;
    record.key = "other";
    fw::NrbfGraph graph = fw::AssetTableToGraph(record);
    fw::NrbfObject& root = graph.objects.at(graph.rootId);
    // The class is held by a shared pointer, so a copy is renamed and the root pointed at it,
    // which leaves the shared one unchanged.
    auto renamed = std::make_shared<fw::NrbfClass>(*root.cls);
    renamed->name = "Other.Root";
    root.cls = renamed;
    fw::NrbfWriteResult written = fw::WriteNrbf(graph);
    ASSERT_TRUE(written.bytes) << written.error;
    tovex_test::WriteFile(world.Data() / "other.bin", std::string(written.bytes->begin(), written.bytes->end()));
    table.LoadPackageFromFile((world.Data() / "other.bin").string(), world.Files());
    // These bytes parse, so the refusal comes one step later and has its own message, Failed Load
    // instead of Failed Deserialize.
    EXPECT_TRUE(log.Contains("Failed Load AssetDataTable:"));
    EXPECT_EQ(table.allAssetDataPackages().size(), 1u);
}

TEST(ABUnitHelper, StaleBundleRule) {
    struct Case {
        const char* oldMd5;
        std::int64_t oldTime;
        const char* newMd5;
        std::int64_t newTime;
        bool stale;
    };
    // A bundle is stale when its md5 differs and the new build time is strictly greater. Times 1
    // and 5 with a changed md5 list it; 5 and 5, or 9 and 5, do not, and with an equal md5 the
    // times do not matter.
    for (const Case& c : {Case{"a", 1, "a", 5, false}, Case{"a", 9, "a", 5, false}, Case{"a", 1, "b", 5, true},
                          Case{"a", 5, "b", 5, false}, Case{"a", 9, "b", 5, false}}) {
        AssetDataTable oldTable, newTable;
        auto oldPackage = std::make_shared<AssetDataPackage>("k", "k", 1);
        oldPackage->AddAssetBundleName("b", {}, c.oldMd5, 1, c.oldTime);
        auto newPackage = std::make_shared<AssetDataPackage>("k", "k", 1);
        newPackage->AddAssetBundleName("b", {}, c.newMd5, 1, c.newTime);
        newPackage->AddAssetBundleName("only_new", {}, "z", 1, 1);
        oldTable.AddPackage(oldPackage);
        newTable.AddPackage(newPackage);
        // The last argument says whether bundles found only in the new table are listed too. With
        // false only_new is left out, so the size follows from the stale rule alone.
        auto late = fw::ABUnitHelper::CalculateLateList(&oldTable, &newTable, false);
        ASSERT_TRUE(late);
        EXPECT_EQ(late->size(), c.stale ? 1u : 0u) << c.oldMd5 << c.oldTime << c.newMd5 << c.newTime;
        auto withNew = fw::ABUnitHelper::CalculateLateList(&oldTable, &newTable, true);
        ASSERT_EQ(withNew->size(), c.stale ? 2u : 1u);
        // only_new was added after b, so it comes first whether or not b is listed.
        EXPECT_EQ(withNew->front().abName, "only_new");  // reverse table order
    }
    AssetDataTable table;
    // A missing table gives nullopt, which a caller can tell from an empty list, where nothing is
    // late.
    EXPECT_EQ(fw::ABUnitHelper::CalculateLateList(nullptr, &table, true), std::nullopt);
    EXPECT_EQ(fw::ABUnitHelper::CalculateLateList(&table, nullptr, true), std::nullopt);
}

}  // namespace
