// The two-dots levels judged by an outside geometry library (shapely, python3-shapely, through
// shapely_check.py): every shipped outline simple, its dots inside with their clearances, and the
// routes clear of the outline, of the other dots and of each other. A crafted folder shows the
// script sees the faults it is there for.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/referee.h"
#include "tests/support/temp_dir.h"

namespace {

const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();
const std::filesystem::path kSource = kHere / "../../..";

// Debian's python3 has the package; one found first on PATH (a private install) may not.
std::optional<std::filesystem::path> Python() {
    for (const auto& candidate : {tovex_test::FindReferee("python3"), std::optional<std::filesystem::path>("/usr/bin/python3")}) {
        if (candidate && std::system((candidate->string() + " -c 'import shapely' 2>/dev/null").c_str()) == 0) return candidate;
    }
    return std::nullopt;
}

// The script's report on a folder of levels and a routes file.
std::string Judge(const std::filesystem::path& python, const std::filesystem::path& folder, const std::filesystem::path& routes) {
    const std::string command = python.string() + " " + (kHere / "shapely_check.py").string() + " " + folder.string() + " " + routes.string();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "no pipe";
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pclose(pipe) != 0) out += "the script failed\n";
    return out;
}

TEST(TwodotsShapelyCheckTest, TheShippedLevelsPassAnOutsideGeometryCheck) {
    const auto python = Python();
    ASSERT_TRUE(python) << tovex_test::MissingReferee("python3") << " (with python3-shapely)";
    EXPECT_EQ(Judge(*python, kSource / "res/twodots", kSource / "tools/twodots/routes.txt"), "checked 300 levels\n");
}

TEST(TwodotsShapelyCheckTest, TheOutsideCheckSeesCraftedFaults) {
    const auto python = Python();
    ASSERT_TRUE(python) << tovex_test::MissingReferee("python3") << " (with python3-shapely)";
    tovex_test::TempDir dir;
    const std::string dots = R"("towDotNodeDatas": [{"colorId": 0, "pos": {"x": -370, "y": -200}}, {"colorId": 0, "pos": {"x": 200, "y": -200}},
                                                   {"colorId": 1, "pos": {"x": -200, "y": 200}}, {"colorId": 1, "pos": {"x": 200, "y": 200}}])";
    std::ofstream(dir / "Twodots_Easy_1.json") << "{" << dots << R"(, "towDotBoardData": {"boardPos": [{"x": -400, "y": -400}, {"x": 400, "y": -400}, {"x": 400, "y": 400}, {"x": -400, "y": 400}]}})";
    std::ofstream(dir / "Twodots_Easy_2.json") << "{" << dots << R"(, "towDotBoardData": {"boardPos": [{"x": -400, "y": -400}, {"x": 400, "y": 400}, {"x": 400, "y": -400}, {"x": -400, "y": 400}]}})";
    std::ofstream(dir / "routes.txt") << "Twodots_Easy_1 0 -370,-200 200,-200\n"
                                         "Twodots_Easy_1 1 -200,200 0,-250 200,200\n";
    const std::string report = Judge(*python, dir.Path(), dir / "routes.txt");
    EXPECT_NE(report.find("Twodots_Easy_1: dot 0 lies outside the outline or under 60 from it"), std::string::npos) << report;
    EXPECT_NE(report.find("Twodots_Easy_1: routes 0 and 1 cross, touch or come under 30 apart"), std::string::npos) << report;
    EXPECT_NE(report.find("Twodots_Easy_2: the outline is no simple polygon"), std::string::npos) << report;
    EXPECT_NE(report.find("checked 2 levels"), std::string::npos) << report;
}

}  // namespace
