/*
 * Runs the collection self checks and compares the text they print with fixed transcripts.
 * Standard output is captured before a unit runs and split into lines afterwards, so the order and
 * wording of the printed lines are part of what is tested.
 */
#include "framework/util/self_check/test_enter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The newline that ends the text adds no empty last entry, so sizes equal the number of printed
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(CollectionSelfCheck, MainRunsTheSearchTreeUnit) {
    testing::internal::CaptureStdout();
    fw::TestEnter::Main();
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
    // The tree holds 30 twice, and "Remove:30" takes out just one of them. The Iterator line has
    // values such as 5 and 10 that no Visit line shows.
    const std::vector<std::string> expected = {
        "*********** BinarySearchTree Begin **********",
        "Visit: 20 30 30 40 50 60 65 70 80",
        "Remove:50",
        "Visit: 20 30 30 40 60 65 70 80",
        "Remove:20",
        "Visit: 30 30 40 60 65 70 80",
        "Remove:60",
        "Visit: 30 30 40 65 70 80",
        "Remove:30",
        "Visit: 30 40 65 70 80",
        "Iterator: 5 10 15 25 30 40 65 70 80",
        "*********** BinarySearchTree End **********",
    };
    EXPECT_EQ(lines, expected);
}

TEST(CollectionSelfCheck, LinkedListUnitPrintsBothRuns) {
    fw::TestEnter enter;
    testing::internal::CaptureStdout();
    enter.TestLinkList();
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 2u * 28u);
    EXPECT_EQ(lines[0], "*********** LinkListTest(Int) Begin **********");
    EXPECT_EQ(lines[1], "Build:[0:0]");
    EXPECT_EQ(lines[22], "RemoveAt:19 Result:True");
    EXPECT_EQ(lines[23], "RemoveAt:0 Result:True");
    EXPECT_EQ(lines[24], "Remove:7 Result:True");
    EXPECT_EQ(lines[25], "Visit: 1 2 3 4 5 6 8 9 10 11 12 13 14 15 16 17 18 20");
    // With 0, 7 and 19 gone, the values 1 to 6 fill slots 0 to 5 and 8 takes slot 6, which leaves
    // 9 at index 7.
    EXPECT_EQ(lines[26], "Query:9 Index:7");
    EXPECT_EQ(lines[27], "*********** LinkListTest(Int) End **********");
    EXPECT_EQ(lines[28], "*********** LinkListTest(String) Begin **********");
    EXPECT_EQ(lines[49], "Build:[20:Index:20]");
    EXPECT_EQ(lines[52], "Remove:Index:7 Result:True");
    EXPECT_EQ(lines[54], "Query:Index:9 Index:7");
}

TEST(CollectionSelfCheck, BinaryHeapUnitFindsItemsAndPopsInOrder) {
    fw::TestEnter enter;
    testing::internal::CaptureStdout();
    enter.TestBinaryHeap();
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "*********** BinaryHeap Begin **********");
    EXPECT_EQ(lines[1], "## Success: Find New Element In Index");
    // rfind with position 0 matches only at the start of the line, so the slot number after the
    // prefix is left open.
    EXPECT_EQ(lines[2].rfind("## InserTest: OldIndex:", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "## Success: Find Old Element In Index");
    EXPECT_EQ(lines[4].rfind("## InsertTest: NewIndex After Sort:", 0), 0u) << lines[4];
    EXPECT_EQ(lines[6], "*********** BinaryHeap End **********");

    // 21 items less the one removed at slot 3, largest first after the switch to kMax.
    std::istringstream pops(lines[5]);
    std::vector<int> scores;
    for (int score; pops >> score;) {
        scores.push_back(score);
    }
    ASSERT_EQ(scores.size(), 20u);
    EXPECT_EQ(scores.front(), 100);
    // Read backwards, the scores must ascend, which means they were popped in descending order
    // with equal scores allowed.
    EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));
    EXPECT_EQ(lines[5].find("NULL"), std::string::npos);
}

}  // namespace
