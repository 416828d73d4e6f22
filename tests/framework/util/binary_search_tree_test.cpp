/*
 * The tests insert items into ZelBinarySearchTree and check the visiting order, the links between
 * nodes and what removal does to both. Lower scores go to the left and equal or higher ones to the
 * right, which is what keeps ties in insertion order. InOrder and the iterator show the sequence,
 * while ExpectLinks checks that the parent pointers and node types agree with the child links. The
 * last test concerns lifetime: nodes are held by shared pointers, so long chains need care on
 * release, and an iterator can outlive its tree.
 */
#include "framework/util/zel_binary_search_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class Item : public fw::IBinarySearchTreeElement {
public:
    explicit Item(float score) : m_Score(score) {}
    float SortScore() const override { return m_Score; }

private:
    float m_Score;
};

using Tree = fw::ZelBinarySearchTree<Item>;
using NodeType = Tree::eNodeType;

std::vector<Item*> InOrder(Tree& tree) {
    std::vector<Item*> out;
    tree.Accept([&out](Item* item) { out.push_back(item); });
    return out;
}

// The pointers aim into the vector's own storage, so the vector must not grow while a tree uses
// them.
std::vector<Item*> Pointers(std::vector<Item>& items) {
    std::vector<Item*> out;
    for (Item& item : items) {
        out.push_back(&item);
    }
    return out;
}

// Every node's parent and type name the link that holds it, and the order holds.
void ExpectLinks(const Tree::Node* node, const Tree::Node* parent, NodeType type) {
    if (!node) {
        return;
    }
    EXPECT_EQ(node->Parent(), parent);
    EXPECT_EQ(node->NodeType(), type);
    // Strictly less on the left but equal allowed on the right: a tie belongs to the right side.
    if (node->LeftChild) {
        EXPECT_LT(node->LeftChild->SortScore(), node->SortScore());
    }
    if (node->RightChild) {
        EXPECT_GE(node->RightChild->SortScore(), node->SortScore());
    }
    // Goes one call deeper per level, so it suits the small trees here and not a chain of 300000
    // nodes.
    ExpectLinks(node->LeftChild.get(), node, NodeType::kLeft);
    ExpectLinks(node->RightChild.get(), node, NodeType::kRight);
}

TEST(ZelBinarySearchTree, VisitsInScoreOrderWithTiesInInsertionOrder) {
    std::vector<Item> items = {Item(5), Item(3), Item(8), Item(3)};
    Tree tree;
    tree.Insert(Pointers(items));
    // The second 3 goes left of 5 and then right of the first 3, so it is visited after it.
    const std::vector<Item*> expected = {&items[1], &items[3], &items[0], &items[2]};
    EXPECT_EQ(InOrder(tree), expected);
    std::vector<Item*> walked;
    for (auto iterator = tree.Iterator(); iterator->HasNext();) {
        walked.push_back(iterator->Next());
    }
    EXPECT_EQ(walked, expected);
}

TEST(ZelBinarySearchTree, RootRemovalHangsTheLeftSubtreeUnderTheSmallestRightNode) {
    std::vector<Item> items = {Item(5), Item(3), Item(8), Item(7), Item(9)};
    Tree tree;
    tree.Insert(Pointers(items));
    // 8 takes the place of 5. The smallest node on the right, 7, has no left child, so the subtree
    // of 3 can hang there without breaking the order.
    tree.Remove(&items[0]);
    const Tree::Node* root = tree.HeadNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Data(), &items[2]);
    EXPECT_EQ(root->NodeType(), NodeType::kRoot);
    EXPECT_EQ(root->Parent(), nullptr);
    const Tree::Node* seven = root->LeftChild.get();
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->Data(), &items[3]);
    ASSERT_NE(seven->LeftChild, nullptr);
    EXPECT_EQ(seven->LeftChild->Data(), &items[1]);
    ExpectLinks(root, nullptr, NodeType::kRoot);
    EXPECT_EQ(InOrder(tree), (std::vector<Item*>{&items[1], &items[3], &items[2], &items[4]}));
}

TEST(ZelBinarySearchTree, RemovingAnyItemKeepsTheOthersInOrder) {
    // The list gives leaves (45), nodes with one child (60 holds 65), nodes with two (30, 70) and
    // the root (50). 30 and 20 occur twice, so removing by score alone could take the wrong item.
    const std::vector<float> scores = {50, 30, 70, 20, 40, 60, 80, 30, 65, 35, 45, 20};
    for (size_t removed = 0; removed < scores.size(); ++removed) {
        std::vector<Item> items(scores.begin(), scores.end());
        Tree tree;
        tree.Insert(Pointers(items));
        // The expected order comes from the tree before the removal, less the one item, so ties
        // must also keep their places.
        std::vector<Item*> expected = InOrder(tree);
        expected.erase(std::find(expected.begin(), expected.end(), &items[removed]));
        tree.Remove(&items[removed]);
        EXPECT_EQ(InOrder(tree), expected) << "removed " << removed;
        ExpectLinks(tree.HeadNode(), nullptr, NodeType::kRoot);
        EXPECT_EQ(tree.Find(tree.HeadNode(), &items[removed]), nullptr);
    }
}

TEST(ZelBinarySearchTree, OnlyItemRemovedLeavesAnEmptyTree) {
    Item only(1);
    Tree tree;
    tree.Insert(&only);
    tree.Remove(&only);
    EXPECT_EQ(tree.HeadNode(), nullptr);
    EXPECT_TRUE(InOrder(tree).empty());
    auto iterator = tree.Iterator();
    EXPECT_FALSE(iterator->HasNext());
    EXPECT_EQ(iterator->Next(), nullptr);
}

TEST(ZelBinarySearchTree, FindMatchesTheItemNotItsScore) {
    Item stored(4), twin(4), other(9);
    Tree tree;
    tree.Insert(&stored);
    tree.Insert(&other);
    // stored and twin both score 4, so this lookup works by address and not by score.
    EXPECT_EQ(tree.Find(tree.HeadNode(), &stored)->Data(), &stored);
    EXPECT_EQ(tree.Find(tree.HeadNode(), &twin), nullptr);
    EXPECT_EQ(tree.Find(tree.HeadNode(), nullptr), nullptr);

    // Removing an unknown item prints a line and changes nothing. The capture has to start before
    // the call to see it.
    testing::internal::CaptureStdout();
    tree.Remove(&twin);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Not Find DeleteNode\n");
    EXPECT_EQ(InOrder(tree), (std::vector<Item*>{&stored, &other}));
}

TEST(ZelBinarySearchTree, NullInsertsThrow) {
    Item a(1), b(2);
    Tree tree;
    try {
        tree.Insert(nullptr);
        FAIL() << "no throw";
    } catch (const fw::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "BinarySearchTree Not Support Insert Null Object");
    }
    std::vector<Item*> withNull = {&a, nullptr, &b};
    // The list goes in item by item, so a stays in the tree and b is not reached.
    EXPECT_THROW(tree.Insert(withNull), fw::NullReferenceError);
    EXPECT_EQ(InOrder(tree), (std::vector<Item*>{&a}));
}

// Hangs items[1..] as a chain of right children under a tree holding items[0]. Built by hand,
// since inserting sorted input item by item takes quadratic time.
void BuildRightChain(Tree& tree, std::vector<Item>& items) {
    tree.Insert(&items[0]);
    Tree::Node* last = tree.HeadNode();
    for (size_t i = 1; i < items.size(); ++i) {
        last->RightChild = std::make_shared<Tree::Node>(&items[i]);
        // Assigning RightChild sets the downward link; the parent and the node type have to be set
        // separately.
        last->RightChild->SetParent(last, NodeType::kRight);
        last = last->RightChild.get();
    }
}

TEST(ZelBinarySearchTree, DeepTreesAreReleasedWithoutDeepRecursion) {
    std::vector<Item> items;
    // The vector is filled before a tree takes addresses from it. In a chain this long, letting
    // each node's destructor release the next would nest 300000 calls and could exhaust the stack.
    for (int i = 0; i < 300000; ++i) {
        items.emplace_back(static_cast<float>(i));
    }
    { Tree plain; BuildRightChain(plain, items); }

    auto tree = std::make_unique<Tree>();
    BuildRightChain(*tree, items);
    auto iterator = tree->Iterator();
    EXPECT_EQ(iterator->Next(), &items[0]);
    // Releasing the tree must not cut apart nodes that someone else still owns.
    tree.reset();  // the iterator still holds the chain to the right
    EXPECT_EQ(iterator->Next(), &items[1]);
}

}  // namespace
