// The generated card pictures: fifteen faces "memory_card1" .. "memory_card15" and the back, each
// a distinct picture with a distinct colour at its middle, as the build drew them into the memory
// bundle's staging folder.
#include "engine/resources/png_decode.h"
#include "games/versus/memory/memory_card.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace games::memory {
namespace {

#ifdef TOVEX_STAGING_RES
std::optional<engine::DecodedImage> LoadStaged(const std::string& name) {
    std::ifstream in(std::string(TOVEX_STAGING_RES) + "/memory/" + name + ".png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto image = engine::DecodePng(bytes.str(), name);
    if (!image) return std::nullopt;
    return std::move(image).Value();
}

TEST(MemoryFaces, FifteenDistinctFacesAndOneBack) {
    std::vector<std::string> names;
    for (int id = 1; id <= 15; ++id) names.push_back(MemoryCard::FaceName(id));
    names.push_back("memory_card_back");
    std::set<std::string> pictures;
    std::set<std::tuple<int, int, int>> middles;
    for (const std::string& name : names) {
        const auto image = LoadStaged(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width, 220) << name;
        EXPECT_EQ(image->height, 220) << name;
        pictures.insert(std::string(reinterpret_cast<const char*>(image->pixels.data()),
                                     image->pixels.size() * sizeof(engine::Color32)));
        // The symbol's ink at the middle of the card: its colour.
        const engine::Color32 middle = image->pixels[110 * 220 + 110];
        middles.insert({middle.r, middle.g, middle.b});
    }
    EXPECT_EQ(pictures.size(), names.size());
    EXPECT_EQ(middles.size(), names.size()) << "each face's symbol has a colour of its own";
    EXPECT_EQ(MemoryCard::FaceName(15), "memory_card15");
}
#endif

}  // namespace
}  // namespace games::memory
