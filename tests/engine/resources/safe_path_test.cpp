/*
 * Runs a table of names through SafeRelativePath, then joins two names onto a folder with
 * SafeJoin. Accepted names come back normalised, with empty and "." segments dropped, while
 * refused ones come back as a failed Result. The text of that error is checked for the join alone.
 */
#include "engine/resources/safe_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    // A std::string so that the last entry keeps its three bytes; a const char* would end at the
    // zero byte and test plain "a".
    std::string name;
    const char* expected;  // nullptr: refused
};

TEST(SafePath, AcceptsRelativeNamesAndRefusesEverythingThatEscapes) {
    const Case cases[] = {
        {"a.txt", "a.txt"},
        {"Res/bundle.zip", "Res/bundle.zip"},
        {"a//./b/", "a/b"},
        {"./a", "a"},
        {"a/.../b", "a/.../b"},    // three dots is an ordinary name
        {"..a/b..", "..a/b.."},    // dots inside a segment are fine
        {"ab:c", "ab:c"},          // a colon past the second byte is no drive letter
        {"", nullptr},
        {".", nullptr},
        {"./", nullptr},
        {"/etc/passwd", nullptr},
        {"//x", nullptr},
        {"..", nullptr},
        {"../x", nullptr},
        {"a/../b", nullptr},
        {"a/..", nullptr},
        {"C:", nullptr},
        {"c:x", nullptr},
        {"C:/x", nullptr},
        {"a\\b", nullptr},
        {"..\\x", nullptr},
        {std::string("a\0b", 3), nullptr},
    };
    for (const Case& c : cases) {
        engine::Result<std::string> result = engine::SafeRelativePath(c.name);
        if (c.expected) {
            ASSERT_TRUE(result.Ok()) << c.name << ": " << result.Error();
            EXPECT_EQ(result.Value(), c.expected) << c.name;
        } else {
            // gtest evaluates the streamed text just when the check fails, so Value() is read here
            // from a Result that succeeded.
            EXPECT_FALSE(result.Ok()) << c.name << " gave " << result.Value();
        }
    }
}

TEST(SafePath, JoinStaysInsideTheFolderAndSaysWhy) {
    auto joined = engine::SafeJoin("/data", "Res//x.bin");
    ASSERT_TRUE(joined.Ok());
    EXPECT_EQ(joined.Value(), std::filesystem::path("/data/Res/x.bin"));

    // Resolved by hand, /data/Res/../../etc climbs to / and ends at /etc, outside the folder.
    auto refused = engine::SafeJoin("/data", "Res/../../etc");
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.Error().find("Res/../../etc"), std::string::npos);
    EXPECT_NE(refused.Error().find(".."), std::string::npos);
}

}  // namespace
