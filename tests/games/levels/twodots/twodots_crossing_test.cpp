// The two-dots crossing test: a table of the cases the rule decides, and seeded random segment
// pairs judged by shapely's `intersects` (python3-shapely), which agrees everywhere except on
// collinear segments that meet, which the rule never counts. The polylines' test in the plane
// answers as the segment test in space does, to the bit.
#include "games/levels/twodots/twodots_crossing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/referee.h"
#include "tests/support/temp_dir.h"

namespace games::twodots {
namespace {

using engine::Vector2;
using engine::Vector3;

struct Pair {
    Vector2 a, b, c, d;
};

bool Crosses(const Pair& s, Vector3* at = nullptr) {
    Vector3 point;
    const bool hit = TryGetIntersectPoint({s.a.x, s.a.y, 0}, {s.b.x, s.b.y, 0}, {s.c.x, s.c.y, 0}, {s.d.x, s.d.y, 0}, point);
    if (at) *at = point;
    return hit;
}

TEST(TwodotsCrossingTest, TableOfCases) {
    struct Case {
        const char* what;
        Pair pair;
        bool hit;
        Vector2 at;
    };
    const Case cases[] = {
        {"a proper cross", {{0, 0}, {10, 10}, {0, 10}, {10, 0}}, true, {5, 5}},
        {"an end point on the other segment", {{0, 0}, {10, 0}, {5, 0}, {5, 8}}, true, {5, 0}},
        {"two segments sharing an end point", {{0, 0}, {10, 0}, {10, 0}, {10, 10}}, true, {10, 0}},
        {"a collinear overlap", {{0, 0}, {10, 0}, {5, 0}, {15, 0}}, false, {0, 0}},
        {"collinear, touching end to end", {{0, 0}, {10, 0}, {10, 0}, {20, 0}}, false, {0, 0}},
        {"parallel segments", {{0, 0}, {10, 0}, {0, 3}, {10, 3}}, false, {0, 0}},
        {"a degenerate segment", {{5, 0}, {5, 0}, {0, 0}, {10, 0}}, false, {0, 0}},
        {"apart, the lines would meet", {{0, 0}, {10, 10}, {20, 0}, {14, 6}}, false, {0, 0}},
        {"boxes overlap, one side of the other", {{0, 0}, {10, 10}, {1, 5}, {4, 9}}, false, {0, 0}},
        {"nearly parallel beyond the threshold", {{0, 0}, {1000, 0}, {0, -1}, {1000, 0.01f}}, true, {990.099f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 at{1, 1, 1};
        EXPECT_EQ(Crosses(c.pair, &at), c.hit);
        EXPECT_NEAR(at.x, c.at.x, 1e-2);
        EXPECT_NEAR(at.y, c.at.y, 1e-2);
        EXPECT_EQ(at.z, 0);
    }
}

TEST(TwodotsCrossingTest, PolylinesAnswerTheFirstHitInOrder) {
    // line1's first segment misses; its second crosses line2's second and third segments.
    const std::vector<Vector2> line1{{-5, 20}, {0, 0}, {20, 0}};
    const std::vector<Vector2> line2{{2, 10}, {4, 5}, {6, -5}, {15, 5}};
    Vector3 at;
    ASSERT_TRUE(FindIntersection(line1, line2, at));
    EXPECT_NEAR(at.x, 5, 1e-4);
    EXPECT_NEAR(at.y, 0, 1e-4);

    const std::vector<Vector2> single{{5, -5}};
    EXPECT_FALSE(FindIntersection(single, line2, at));
    EXPECT_FALSE(FindIntersection(line1, std::vector<Vector2>{}, at));
    EXPECT_EQ(at, (Vector3{0, 0, 0}));

    // The outline closes from its last corner back to its first.
    const std::vector<Vector2> square{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    const std::vector<Vector2> out{{0, 0}, {-20, 0}};
    ASSERT_TRUE(FindOutlineIntersection(out, square, at));
    EXPECT_NEAR(at.x, -10, 1e-4);
    const std::vector<Vector2> inside{{0, 0}, {5, 5}};
    EXPECT_FALSE(FindOutlineIntersection(inside, square, at));
}

// Whether two segments lie on one line (exact for the small integers of the grid draws; never
// for random floats in practice).
bool Collinear(const Pair& s) {
    auto cross = [](Vector2 o, Vector2 p, Vector2 q) {
        return static_cast<double>(p.x - o.x) * (q.y - o.y) - static_cast<double>(p.y - o.y) * (q.x - o.x);
    };
    return cross(s.a, s.b, s.c) == 0 && cross(s.a, s.b, s.d) == 0;
}

TEST(TwodotsCrossingTest, AgreesWithShapelyOnSeededRandomPairs) {
    // Debian's python3 has the package; one found first on PATH (a private install) may not.
    std::optional<std::filesystem::path> python;
    for (const auto& candidate : {tovex_test::FindReferee("python3"), std::optional<std::filesystem::path>("/usr/bin/python3")}) {
        if (candidate && std::system((candidate->string() + " -c 'import shapely' 2>/dev/null").c_str()) == 0) {
            python = candidate;
            break;
        }
    }
    ASSERT_TRUE(python) << tovex_test::MissingReferee("python3") << " (with python3-shapely)";
    // Half on a small integer grid (touches, shared ends, parallels and collinear pairs are
    // common, and every product is exact), half anywhere on a page.
    std::mt19937 random(54);
    std::uniform_int_distribution<int> grid(0, 8);
    std::uniform_real_distribution<float> page(-540, 540);
    std::vector<Pair> pairs;
    while (pairs.size() < 10000) {
        const bool onGrid = pairs.size() % 2 == 0;
        auto point = [&] {
            return onGrid ? Vector2(static_cast<float>(grid(random)), static_cast<float>(grid(random))) : Vector2(page(random), page(random));
        };
        const Pair p{point(), point(), point(), point()};
        if (p.a == p.b || p.c == p.d) continue;
        pairs.push_back(p);
    }
    tovex_test::TempDir dir;
    const auto input = dir.Path() / "pairs.txt";
    {
        std::ofstream out(input);
        out.precision(9);
        for (const Pair& p : pairs) out << p.a.x << ' ' << p.a.y << ' ' << p.b.x << ' ' << p.b.y << ' ' << p.c.x << ' ' << p.c.y << ' ' << p.d.x << ' ' << p.d.y << '\n';
    }
    const std::string script =
        "import sys\n"
        "from shapely.geometry import LineString\n"
        "for row in open(sys.argv[1]):\n"
        "    v = [float(x) for x in row.split()]\n"
        "    a = LineString([(v[0], v[1]), (v[2], v[3])])\n"
        "    b = LineString([(v[4], v[5]), (v[6], v[7])])\n"
        "    print(1 if a.intersects(b) else 0)\n";
    const auto scriptFile = dir.Path() / "judge.py";
    std::ofstream(scriptFile) << script;
    const std::string command = python->string() + " " + scriptFile.string() + " " + input.string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<char> answers;
    char buffer[16];
    while (std::fgets(buffer, sizeof buffer, pipe)) answers.push_back(buffer[0]);
    ASSERT_EQ(pclose(pipe), 0) << "python3 with shapely (python3-shapely) could not judge the pairs";
    ASSERT_EQ(answers.size(), pairs.size());
    int hits = 0, collinearMeetings = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        const bool shapely = answers[i] == '1';
        Vector3 at, viaLines;
        const bool ours = Crosses(p, &at);
        hits += ours;
        // The lines' plane form answers the same, to the bit.
        const Vector2 first[] = {p.a, p.b}, second[] = {p.c, p.d};
        EXPECT_EQ(FindIntersection(first, second, viaLines), ours) << "pair " << i;
        EXPECT_EQ(viaLines, at) << "pair " << i;
        if (Collinear(p)) {
            collinearMeetings += shapely;
            EXPECT_FALSE(ours) << "pair " << i;
            continue;
        }
        EXPECT_EQ(ours, shapely) << "pair " << i << ": " << p.a.x << "," << p.a.y << " " << p.b.x << "," << p.b.y << " / " << p.c.x
                                 << "," << p.c.y << " " << p.d.x << "," << p.d.y;
    }
    // The draws reach every kind of case.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(collinearMeetings, 10);
}

}  // namespace
}  // namespace games::twodots
