// Plain enumerations, and a flags enumeration with a member that covers several bits; the log
// flags are checked against the runtime's texts in text_reference_test.cpp.
#include "framework/util/enum_table.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace enum_test {

// Square and Box share the value 4 and Star is negative, to test duplicate values and sign
// handling in an 8-bit type.
#define ENUM_TEST_SHAPES(X) X(Circle, 0) X(Square, 4) X(Box, 4) X(Star, -2)
enum class Shape : std::int8_t { ENUM_TEST_SHAPES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(Shape, ENUM_TEST_SHAPES, Plain)

#define ENUM_TEST_SIDES(X) X(Left, 1) X(Right, 2) X(Both, 3) X(Top, 8)
enum class Side : std::uint32_t { ENUM_TEST_SIDES(FW_ENUM_MEMBER) };
// Flags makes the table split a value into members. Both covers Left and Right, and bit 4 has no
// member.
FW_ENUM_TABLE(Side, ENUM_TEST_SIDES, Flags)

}  // namespace enum_test

using enum_test::Shape;
using enum_test::Side;

TEST(EnumTable, PlainNamesAndNumbers) {
    EXPECT_EQ(fw::EnumToString(Shape::Circle), "Circle");
    EXPECT_EQ(fw::EnumToString(Shape::Box), "Square");  // the first member of that value
    EXPECT_EQ(fw::EnumToString(Shape::Star), "Star");
    EXPECT_EQ(fw::EnumToString(static_cast<Shape>(9)), "9");
    // Entries count names and not distinct values, so Box is listed although it equals Square.
    EXPECT_EQ(fw::EnumEntries<Shape>().size(), 4u);
    EXPECT_EQ(fw::EnumFromName<Shape>("Box"), Shape::Box);
    EXPECT_EQ(fw::EnumFromName<Shape>("box"), std::nullopt);
}

TEST(EnumTable, FlagsTakeTheLargestMembersFirst) {
    EXPECT_EQ(fw::EnumToString(static_cast<Side>(3)), "Both");
    // 11 is 8 + 2 + 1: Top and Both are taken out first, which leaves nothing for Left or Right.
    // The names are then written from the lowest value up.
    EXPECT_EQ(fw::EnumToString(static_cast<Side>(11)), "Both, Top");
    EXPECT_EQ(fw::EnumToString(static_cast<Side>(9)), "Left, Top");
    EXPECT_EQ(fw::EnumToString(static_cast<Side>(0)), "0");  // no member of value 0
    EXPECT_EQ(fw::EnumToString(static_cast<Side>(4)), "4");
}

TEST(EnumTable, ParseChecksTheUnderlyingRange) {
    // A number needs no member of that value, but it must fit the underlying type: an int8_t ends
    // at 127.
    EXPECT_EQ(fw::EnumParse<Shape>("127"), static_cast<Shape>(127));
    EXPECT_EQ(fw::EnumParse<Shape>("128"), std::nullopt);
    EXPECT_EQ(fw::EnumParse<Shape>("-128"), static_cast<Shape>(-128));
    // A list of names is combined bit by bit even for a plain enumeration: -2 | 0 is -2, which is
    // Star.
    EXPECT_EQ(fw::EnumParse<Shape>("Star, Circle"), Shape::Star);
    EXPECT_EQ(fw::EnumParse<Side>("4294967295"), static_cast<Side>(4294967295u));
    EXPECT_EQ(fw::EnumParse<Side>("-1"), std::nullopt);
    EXPECT_EQ(fw::EnumParse<Side>("Left , Top"), static_cast<Side>(9));
    // Too large even for 64 bits; the parse has to fail instead of wrapping round.
    EXPECT_EQ(fw::EnumParse<Side>("99999999999999999999999"), std::nullopt);
}
