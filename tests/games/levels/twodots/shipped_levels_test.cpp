// The levels shipped in res/twodots: every level the game list counts exists, reads, and is won
// by replaying the generator's routes (tools/twodots/routes.txt: per line the level, the colour id
// and the points "x,y") as a finger would draw them, a point every few units.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/runtime/json_value.h"
#include "games/levels/twodots/twodots_board.h"

namespace games::twodots {
namespace {

// Proves that the shipped levels can be won, by playing them on the board without the panel. The
// number of levels per difficulty comes from the game list, and each level's name finds both its
// JSON file and its routes. The routes are drawn in file order on one board, and each must finish
// a line, with the win coming only after the last. Paths start from this source file's folder, so
// the source tree has to be there when the test runs.
std::filesystem::path Here() { return std::filesystem::path(__FILE__).parent_path(); }
std::filesystem::path Source() { return Here() / "../../../../res"; }

// A file that cannot be opened reads as empty text, with no error from here.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first TwoDots entry decides. Without one the map is empty, which the test's check for three
// difficulties catches.
std::map<hub::GameDifficulty, int> Counts() {
    const fw::JsonValue list = fw::JsonValue::parse(Read(Source() / "Resources/Config/game_config.json"));
    for (const auto& entry : list) {
        if (entry.at("type") != "TwoDots") continue;
        return {{hub::GameDifficulty::Easy, entry.at("easy").get<int>()},
                {hub::GameDifficulty::Medium, entry.at("medium").get<int>()},
                {hub::GameDifficulty::Hard, entry.at("hard").get<int>()}};
    }
    return {};
}

using Route = std::vector<engine::Vector2>;

std::map<std::string, std::vector<Route>> Routes() {
    std::map<std::string, std::vector<Route>> routes;
    std::istringstream lines(Read(Here() / "../../../../tools/twodots/routes.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, point;
        int colorId = 0;
        words >> name >> colorId;
        // A level with several lines in the file collects several routes. For a point "10,-20",
        // stof stops at the comma and gives 10, and the text after the comma gives -20.
        Route& route = routes[name].emplace_back();
        while (words >> point) route.emplace_back(std::stof(point), std::stof(point.substr(point.find(',') + 1)));
    }
    return routes;
}

// Press on the route's first point, moves every 8 units along it, the release.
TwodotsBoard::Step Draw(TwodotsBoard& board, const Route& points) {
    // A press that starts no line reports Nothing, so the caller's check for Finished fails.
    if (board.Press(points.front()).step != TwodotsBoard::Step::Started) return TwodotsBoard::Step::Nothing;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const engine::Vector2 a = points[k - 1], b = points[k];
        // A segment of 20 units gives two steps of 10; one shorter than 8 still gets one step, so
        // its end point is always reached.
        const int steps = std::max(1, static_cast<int>(engine::Vector2::Distance(a, b) / 8));
        for (int i = 1; i <= steps; ++i) {
            const TwodotsBoard::Outcome o = board.Drag(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
            // A line can finish or fail during a move, before the finger lifts. Going on would
            // send moves to a line that has already ended.
            if (o.step == TwodotsBoard::Step::Finished || o.step == TwodotsBoard::Step::Failed) return o.step;
        }
    }
    return board.Release(points.back()).step;
}

TEST(ShippedTwoDotsLevelsTest, EveryCountedLevelIsWonByItsRoutes) {
    const auto counts = Counts();
    ASSERT_EQ(counts.size(), 3u);
    const auto routes = Routes();
    for (const auto& [difficulty, count] : counts) {
        EXPECT_EQ(count, 100);
        for (int level = 1; level <= count; ++level) {
            const std::string name = TwoDotsHelper::GetTwoDotsConfigFile(difficulty, level);
            SCOPED_TRACE(name);
            const std::filesystem::path file = Source() / "twodots" / (name + ".json");
            ASSERT_TRUE(std::filesystem::exists(file));
            const engine::Result<TwodotsLevelData> data = ParseTwodotsLevelData(Read(file));
            ASSERT_TRUE(data) << data.Error();
            ASSERT_TRUE(routes.count(name));
            TwodotsBoard board(data.Value());
            for (const auto& route : routes.at(name)) {
                // Checked before every route, so a level already won with routes left over fails
                // too.
                EXPECT_FALSE(board.IsWon());
                EXPECT_EQ(Draw(board, route), TwodotsBoard::Step::Finished) << route.front().x << "," << route.front().y;
            }
            EXPECT_TRUE(board.IsWon());
        }
    }
}

}  // namespace
}  // namespace games::twodots
