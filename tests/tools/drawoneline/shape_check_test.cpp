// The draw-in-one-line shape checker on the shipped table (every row the game list counts sound and
// won by one stroke, harder as they go; its run time and figures printed) and on crafted bad rows,
// each failing with its fault named; an outside judge of every row's graph (networkx, through
// shape_graph.py); the contact sheet of all rows drawn by rsvg-convert for review.
#include "tools/drawoneline/shape_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "games/levels/drawoneline/one_line_data.h"
#include "tests/support/referee.h"
#include "tests/support/temp_dir.h"
#include "tools/drawoneline/contact_sheet.h"
#include "tests/tools/shipped_tree.h"

namespace {

using tools_test::Joined;
using tools_test::ListedCounts;
using tools_test::ReadFile;

std::vector<std::pair<int, std::string>> ShippedRows() {
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& [id, row] : games::drawoneline::OneLineDataConfig().GetData()) rows.emplace_back(id, row.pathData);
    return rows;
}

TEST(DrawOneLineShapeCheckTest, TheShippedTableHoldsEveryCountedRowSoundAndWonByOneStroke) {
    const std::vector<std::pair<int, std::string>> rows = ShippedRows();
    ASSERT_EQ(ListedCounts("DrawOneLine"), (std::vector<int>(3, static_cast<int>(rows.size())))) << "the game list counts what the table holds";
    const auto start = std::chrono::steady_clock::now();
    const tools::ShapeTableCheck check = tools::CheckShapeTable(rows);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(Joined(check.faults), "");
    std::cout << "checked " << rows.size() << " rows in " << seconds << " s\n";
    for (int part = 0; part < 10; ++part) {
        const int from = part * tools::kShapeRows / 10, to = (part + 1) * tools::kShapeRows / 10;
        int minEdges = 99, maxEdges = 0, minJunctions = 99, maxJunctions = 0, even = 0;
        for (int id = from; id < to; ++id) {
            const tools::ShapeFigures& f = check.rows[static_cast<std::size_t>(id)];
            minEdges = std::min(minEdges, f.edges);
            maxEdges = std::max(maxEdges, f.edges);
            minJunctions = std::min(minJunctions, f.junctions);
            maxJunctions = std::max(maxJunctions, f.junctions);
            even += f.oddJunctions == 0 ? 1 : 0;
        }
        std::cout << "rows " << from << "-" << to - 1 << ": " << minEdges << "-" << maxEdges << " edges, " << minJunctions << "-"
                  << maxJunctions << " junctions, " << even << " without an odd junction\n";
    }
}

TEST(DrawOneLineShapeCheckTest, CraftedBadRowsFailNamingTheirFault) {
    // A sound row to spoil: a house of a square with its diagonals and a roof, two odd junctions.
    const std::string good = "M60,380L250,380L250,190L60,190L60,380M60,380L155,285L250,190M250,380L155,285L60,190M60,190L155,60L250,190";
    ASSERT_EQ(Joined(tools::CheckShapeRow(20, good)), "");
    struct Case {
        std::string row;
        const char* fault;
    };
    const Case cases[] = {
        {good + "M60,190C20,100 100,40 155,60", "4 junctions of odd degree"},  // a second way up to the roof
        {good + "M20,20L20,120", "the figure falls into 2 pieces"},
        {good + "M250,380C340,330 340,240 250,190", "the outline leaves the box at ("},
        // A junction 5 across (and 8 down, too far to share one) from a corner.
        {good + "M65,198L155,285", "junctions (60, 190) and (65, 198) are 9.43 apart"},
        {good + "M65,198L155,285", "edge 10 passes within 10 of the junction (60, 190)"},
        {good + "M155,60l0,50", "lower-case command 'l'"},
        {good + "M155,60L155.12345,120", "'155.12345' at 113 is no number of 0 to 4 fraction digits"},
        {good + "M155,60L-5,120", "minus sign at 113 outside a curve's control point"},
        {good + " M155,60L200,120", "' ' at 105 after the numbers of 'L'"},
        {good + "M155,60L200,120Z", "Z after a point other than its sub-path's start"},
        {good + "M155,60L157,62", "1 edges dropped as shorter than 8"},
        {good + "M100,300L210,300", "cross at (140, 300)"},
    };
    for (const Case& c : cases) {
        const std::string faults = Joined(tools::CheckShapeRow(20, c.row));
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.row << "\n  wants: " << c.fault << "\n  gave: " << faults;
    }

    // A table of 12 rows: one missing, one twice, a fixed row changed, a Z where none belongs, and
    // the early rows' edges rising and falling from one tenth to the next.
    std::vector<std::pair<int, std::string>> rows = ShippedRows();
    rows.resize(12);
    rows[8].second += "M20,20L20,60";
    rows[10].second = rows[3].second;
    rows.erase(rows.begin() + 5);
    rows.emplace_back(6, rows[5].second);
    const std::string all = Joined(tools::CheckShapeTable(rows, 12).faults);
    for (const char* fault : {"row 5 is missing", "row 6 occurs twice", "row 8: differs from the fixed row",
                              "row 10: has a Z (only rows 3, 112 and 225 close)", "no more edges on average than the rows before"}) {
        EXPECT_NE(all.find(fault), std::string::npos) << fault << "\n" << all;
    }
}

// A stroke that leaves the figure's path part-way does not win, and the walk covers every edge.
TEST(DrawOneLineShapeCheckTest, TheEulerWalkCoversEveryEdgeAndOnlyTheWholeWalkWins) {
    const auto figure = games::drawoneline::SvgUtility::BuildFigure(games::drawoneline::OneLineDataMgr::Instance().GetOneLineConfigData(262));
    ASSERT_TRUE(figure);
    std::vector<games::drawoneline::Point> path = tools::EulerFingerPath(*figure);
    EXPECT_EQ(tools::PlayStroke(*figure, path), "");
    path.resize(path.size() / 2);
    EXPECT_NE(tools::PlayStroke(*figure, path).find("still open"), std::string::npos);
}

TEST(DrawOneLineShapeCheckTest, AnOutsideJudgeFindsEveryRowConnectedAndDrawableInOneStroke) {
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/python3")) << tovex_test::MissingReferee("python3");
    const std::vector<std::pair<int, std::string>> rows = ShippedRows();
    std::map<int, tools::ShapeFigures> ours;
    for (const auto& [id, text] : rows) tools::CheckShapeRow(id, text, &ours[id]);
    tovex_test::TempDir dir;
    {
        std::ofstream out(dir / "rows.txt");
        for (const auto& [id, text] : rows) out << id << "\t" << text << "\n";
    }
    const std::string command = "/usr/bin/python3 " + (std::filesystem::path(__FILE__).parent_path() / "shape_graph.py").string() +
                                " < " + (dir / "rows.txt").string() + " > " + (dir / "graphs.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "python3-networkx and python3-svgelements missing? " << ReadFile(dir / "graphs.txt");
    std::istringstream in(ReadFile(dir / "graphs.txt"));
    int judged = 0;
    for (int id, edges, junctions, connected, euler; in >> id >> edges >> junctions >> connected >> euler; ++judged) {
        EXPECT_EQ(connected, 1) << "row " << id;
        EXPECT_EQ(euler, 1) << "row " << id;
        EXPECT_EQ(edges, ours[id].edges) << "row " << id;
        EXPECT_EQ(junctions, ours[id].junctions) << "row " << id;
    }
    EXPECT_EQ(judged, static_cast<int>(rows.size()));
}

// The sheet stays in the test folder (drawoneline_contact_sheet.png) for a look at the figures.
TEST(DrawOneLineShapeCheckTest, TheContactSheetOfEveryRowRenders) {
    const auto rsvg = tovex_test::FindReferee("rsvg-convert");
    ASSERT_TRUE(rsvg) << tovex_test::MissingReferee("rsvg-convert");
    {
        std::ofstream out("drawoneline_contact_sheet.svg", std::ios::binary);
        out << tools::ShapeContactSheet(ShippedRows());
    }
    std::filesystem::remove("drawoneline_contact_sheet.png");
    const std::string command = rsvg->string() + " --zoom 0.25 drawoneline_contact_sheet.svg -o drawoneline_contact_sheet.png";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_GT(std::filesystem::file_size("drawoneline_contact_sheet.png"), 100'000u);
}

}  // namespace
