// Every shipped shape read by an outside path parser (svgelements, through svg_reference.py): each
// edge's ends and samples agree with the game's within 0.01 units. An edge keeps its creation
// number when the linking drops others, so edge `id` is the reference's drawing segment `id`.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/levels/drawoneline/one_line_data.h"
#include "games/levels/drawoneline/svg_utility.h"
#include "tests/support/referee.h"
#include "tests/support/temp_dir.h"

namespace games::drawoneline {
namespace {

struct Segment {
    char kind = '?';
    std::vector<Point> points;  // start, end, then the samples; y downwards as written
};

// Debian's interpreter, whose packages hold svgelements; else the first python3 on the path.
std::optional<std::filesystem::path> Python() {
    if (std::filesystem::exists("/usr/bin/python3")) return std::filesystem::path("/usr/bin/python3");
    return tovex_test::FindReferee("python3");
}

std::vector<std::vector<Segment>> ReadReference(const std::string& text) {
    std::vector<std::vector<Segment>> rows(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            rows.emplace_back();
            continue;
        }
        std::istringstream fields(line);
        Segment s;
        fields >> s.kind;
        for (float x, y; fields >> x >> y;) s.points.push_back({x, y});
        rows.back().push_back(std::move(s));
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

bool Near(Point ours, Point written) {
    return std::fabs(ours.x - written.x) <= 0.01f && std::fabs(ours.y + written.y) <= 0.01f;
}

TEST(DrawOneLineReferenceTest, EveryShippedShapeAgreesWithAnOutsideParser) {
    const auto python = Python();
    ASSERT_TRUE(python) << tovex_test::MissingReferee("python3");
    const std::filesystem::path script = std::filesystem::path(__FILE__).parent_path() / "svg_reference.py";
    tovex_test::TempDir dir;
    std::vector<const OneLineDataConfigClass*> rows;
    const OneLineDataMap table = OneLineDataConfig().GetData();
    {
        std::ofstream out(dir / "rows.txt");
        for (const auto& [id, row] : table) {
            rows.push_back(&row);
            out << row.pathData << "\n";
        }
    }
    const std::string command = python->string() + " " + script.string() + " < " + (dir / "rows.txt").string() + " > " +
                                (dir / "reference.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "python3-svgelements missing? " << command;
    std::ifstream in(dir / "reference.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<std::vector<Segment>> reference = ReadReference(text.str());
    ASSERT_EQ(reference.size(), rows.size()) << text.str().substr(0, 400);

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<NodeGroup> edges = SvgUtility::ParsePathData(rows[r]->pathData, rows[r]->id);
        ASSERT_FALSE(edges.empty()) << "row " << rows[r]->id;
        for (const NodeGroup& edge : edges) {
            ASSERT_LT(static_cast<std::size_t>(edge.id), reference[r].size()) << "row " << rows[r]->id;
            const Segment& ref = reference[r][static_cast<std::size_t>(edge.id)];
            ASSERT_NE(ref.kind, 'E') << "row " << rows[r]->id << " edge " << edge.id;
            const std::size_t samples = ref.points.size() - 2;
            // The first edge after a move holds the move's point once more at its start.
            const std::size_t skip = edge.nodes.size() == samples + 1 ? 1 : 0;
            ASSERT_EQ(edge.nodes.size() - skip, samples) << "row " << rows[r]->id << " edge " << edge.id;
            const std::string where = "row " + std::to_string(rows[r]->id) + " edge " + std::to_string(edge.id);
            EXPECT_TRUE(Near(edge.nodes.front(), ref.points[0])) << where << ": start";
            EXPECT_TRUE(Near(edge.nodes.back(), ref.points[1])) << where << ": end";
            for (std::size_t i = 0; i < samples; ++i) {
                EXPECT_TRUE(Near(edge.nodes[i + skip], ref.points[i + 2]))
                    << where << " sample " << i << ": " << edge.nodes[i + skip].x << "," << -edge.nodes[i + skip].y << " against "
                    << ref.points[i + 2].x << "," << ref.points[i + 2].y;
            }
        }
    }
}

}  // namespace
}  // namespace games::drawoneline
