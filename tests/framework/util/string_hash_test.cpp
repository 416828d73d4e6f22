/*
 * Pins the string hash to fixed values and checks that UTF-8 input is hashed as UTF-16 units up to
 * the first zero unit.
 */
#include "framework/util/string_hash.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringHash, KnownValues) {
    EXPECT_EQ(fw::StringHash(std::string_view("")), 371857150);
    EXPECT_EQ(fw::StringHash(std::string_view("abc")), 1099313834);
    EXPECT_EQ(fw::StringHash(std::string_view("HomePanel")), -137618487);
}

TEST(StringHash, StopsAtTheFirstZeroUnit) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the zero in the view. A plain literal would end there and
    // prove nothing.
    EXPECT_EQ(fw::StringHash(std::string_view("Home\0Panel"s)), fw::StringHash(std::string_view("Home")));
    EXPECT_EQ(fw::StringHash(std::string_view("Hom\0ePanel"s)), fw::StringHash(std::string_view("Hom")));
}

TEST(StringHash, HashesUtf16Units) {
    // "é" is one unit 0xE9, not its two UTF-8 bytes.
    EXPECT_EQ(fw::StringHash(std::string_view("\xC3\xA9")), fw::StringHash(std::u16string_view(u"\u00E9")));
    EXPECT_NE(fw::StringHash(std::string_view("\xC3\xA9")),
              fw::StringHash(std::u16string_view(u"\u00C3\u00A9")));
}
