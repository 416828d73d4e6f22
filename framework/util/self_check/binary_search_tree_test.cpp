/*
 * Feeds a search tree from two arrays and prints its contents after each step, for a reader to
 * compare. The vectors own the elements and the tree is given their addresses, so the vectors are
 * filled before any address is taken and do not grow afterwards. Removals happen between the two
 * inserts, so the second one meets a tree already reshaped.
 */
#include "framework/util/self_check/binary_search_tree_test.h"

#include <array>
#include <vector>

namespace fw {

namespace {
using Tree = ZelBinarySearchTree<BinarySearchTreeTest::IntWrap>;

constexpr std::array<int, 9> kFirstScores = {50, 30, 70, 20, 40, 60, 80, 30, 65};
constexpr std::array<int, 4> kSecondScores = {5, 15, 10, 25};
// Positions in the first array: the root, a leaf, a node with one child, the second 30.
constexpr std::array<size_t, 4> kRemoved = {0, 3, 5, 7};
}  // namespace

void BinarySearchTreeTest::StartTest() {
    WriteBegin("BinarySearchTree");
    std::vector<IntWrap> first(kFirstScores.begin(), kFirstScores.end());
    std::vector<IntWrap> second(kSecondScores.begin(), kSecondScores.end());
    std::vector<IntWrap*> firstArray;
    for (IntWrap& item : first) {
        firstArray.push_back(&item);
    }
    std::vector<IntWrap*> secondArray;
    for (IntWrap& item : second) {
        secondArray.push_back(&item);
    }

    Tree tree;
    tree.Insert(firstArray);
    auto visit = [&tree] {
        Write("Visit:");
        tree.Accept([](IntWrap* item) { Write(fmt::format(" {0}", item->Score())); });
        WriteLine("");
    };
    visit();
    for (size_t index : kRemoved) {
        WriteLine("Remove:{0}", first[index].Score());
        // Removal is asked for by address: index 7 names the second 30, not the equal score at
        // index 1.
        tree.Remove(&first[index]);
        visit();
    }

    // With the four removals done, 30, 40, 65, 70 and 80 remain, so an ascending walk should now
    // print 5 10 15 25 30 40 65 70 80.
    tree.Insert(secondArray);
    Write("Iterator:");
    auto iterator = tree.Iterator();
    while (iterator->HasNext()) {
        Write(fmt::format(" {0}", iterator->Next()->Score()));
    }
    WriteLine("");
    WriteEnd("BinarySearchTree");
}

}  // namespace fw
