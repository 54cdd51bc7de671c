/*
 * Checks the tree's two different orders and two different scopes. Iterating a node walks its
 * subtree in pre-order, starting with the node itself, while FindTreeNode goes through the same
 * subtree in creation order. ContainsInTree looks through the whole tree, whichever node it is
 * asked on. Further tests require that walking and searching allocate nothing and that depth costs
 * no stack.
 */
#include "Orvanta/TreeNode.h"
#include "engine/testing/AllocationCounter.h"
#include <gtest/gtest.h>
#include <pthread.h>

using Orvanta::Trees::TreeNode;

namespace {

// Joins the text of each visited node with spaces, so the order of a walk can be compared as one
// string.
template <class T> std::string PreOrder(const TreeNode<T>& node) {
    std::string out;
    for (const TreeNode<T>& visited : node)
        out += (out.empty() ? "" : " ") + visited.ToString();
    return out;
}

// root ─ a ─ c
//      └ b        (created in the order root, a, b, c)
struct SmallTree {
    TreeNode<std::string> root{"root"};
    TreeNode<std::string>& a = root.AddChild("a");
    TreeNode<std::string>& b = root.AddChild("b");
    TreeNode<std::string>& c = a.AddChild("c");
};

TEST(TreeNode, WalksInPreOrderAndCountsAndLevelsEachSubtree) {
    SmallTree tree;
    EXPECT_EQ(PreOrder(tree.root), "root a c b");
    EXPECT_EQ(PreOrder(tree.a), "a c");
    EXPECT_EQ(PreOrder(tree.b), "b");
    EXPECT_EQ(tree.root.Count(), 4u);
    EXPECT_EQ(tree.a.Count(), 2u);
    EXPECT_EQ(tree.c.Count(), 1u);
    EXPECT_EQ(tree.root.Level(), 0);
    EXPECT_EQ(tree.b.Level(), 1);
    EXPECT_EQ(tree.c.Level(), 2);
    EXPECT_TRUE(tree.root.IsRoot());
    EXPECT_FALSE(tree.c.IsRoot());
    EXPECT_TRUE(tree.c.IsLeaf());
    EXPECT_FALSE(tree.a.IsLeaf());
    EXPECT_EQ(tree.c.Parent(), &tree.a);
    ASSERT_EQ(tree.root.Children().size(), 2u);
    EXPECT_EQ(tree.root.Children()[1].get(), &tree.b);
}

TEST(TreeNode, FindSearchesTheSubtreeInCreationOrderAndContainsTheWholeTree) {
    SmallTree tree;
    auto named = [](const std::string& name) {
        return [name](const TreeNode<std::string>& node) { return node.Data() == name; };
    };
    EXPECT_EQ(tree.a.FindTreeNode(named("b")), nullptr) << "b is outside a's subtree";
    EXPECT_EQ(tree.a.FindTreeNode(named("c")), &tree.c);
    EXPECT_EQ(tree.root.FindTreeNode(named("root")), &tree.root);
    // Creation order, not pre-order: b was created before c.
    EXPECT_EQ(tree.root.FindTreeNode([](const auto& node) { return node.IsLeaf(); }), &tree.b);
    EXPECT_TRUE(tree.c.ContainsInTree("b"));
    EXPECT_TRUE(tree.b.ContainsInTree("root"));
    EXPECT_FALSE(tree.c.ContainsInTree("d"));
}

TEST(TreeNode, PrintsItsDataOrDataNull) {
    // An empty optional and a null pointer both print as null data, while a shared pointer prints
    // the value it points to.
    EXPECT_EQ(TreeNode<std::optional<int>>(std::nullopt).ToString(), "[data null]");
    EXPECT_EQ(TreeNode<std::optional<int>>(7).ToString(), "7");
    EXPECT_EQ(TreeNode<const char*>(nullptr).ToString(), "[data null]");
    EXPECT_EQ(TreeNode<std::shared_ptr<std::string>>(std::make_shared<std::string>("leaf")).ToString(),
              "leaf");
    EXPECT_EQ(TreeNode<double>(2.5).ToString(), "2.5");

    TreeNode<std::optional<int>> root(1);
    // AddChild returns the new child, so 3 goes below the empty node and not below the root.
    root.AddChild(std::nullopt).AddChild(3);
    EXPECT_EQ(PreOrder(root), "1 [data null] 3");
    EXPECT_TRUE(root.ContainsInTree(std::nullopt));
    EXPECT_FALSE(TreeNode<std::optional<int>>(1).ContainsInTree(std::nullopt)) << "none equals only none";
}

TEST(TreeNode, WalkingAndSearchingAllocateNothing) {
    TreeNode<int> root(0);
    std::vector<TreeNode<int>*> nodes{&root};
    // Node i hangs below node (i - 1) / 3, so each node has up to three children: node 5 gets 16,
    // 17 and 18.
    for (int i = 1; i < 1000; ++i)
        nodes.push_back(&nodes[static_cast<std::size_t>((i - 1) / 3)]->AddChild(i));
    engine::testing::AllocationCounter::Start();
    long long sum = 0;
    for (const TreeNode<int>& node : root)
        sum += node.Data();
    const TreeNode<int>* found =
        nodes[5]->FindTreeNode([](const TreeNode<int>& node) { return node.Data() == 500; });
    const bool contains = nodes[999]->ContainsInTree(1);
    engine::testing::AllocationCounter::Stop();
    // Results are checked after counting stops, so nothing the assertions allocate can be counted.
    EXPECT_EQ(engine::testing::AllocationCounter::Count(), 0);
    EXPECT_EQ(sum, 999 * 1000 / 2);
    EXPECT_EQ(found, nodes[500]) << "500 descends from 5 (500 -> 166 -> 55 -> 18 -> 5)";
    EXPECT_TRUE(contains);
}

// A chain thousands of levels deep, built, walked and freed on a thread with a small stack: a
// recursive walk or free would overflow it.
void* BuildWalkAndFreeDeepChain(void* levels) {
    // The thread reports through its return value: the pointer it was given on success, null on
    // failure.
    const int depth = *static_cast<int*>(levels);
    auto root = std::make_unique<TreeNode<int>>(0);
    TreeNode<int>* tip = root.get();
    for (int level = 1; level < depth; ++level)
        tip = &tip->AddChild(level);
    long long sum = 0;
    for (const TreeNode<int>& node : *root)
        sum += node.Data();
    // For a depth of 3000 the values 0..2999 add up to 3000 · 2999 / 2 = 4498500. The product is
    // taken as long long, so that larger depths do not overflow an int.
    const bool ok = sum == static_cast<long long>(depth) * (depth - 1) / 2 && tip->Level() == depth - 1 &&
                    root->Count() == static_cast<std::size_t>(depth) && tip->ContainsInTree(0);
    // Freed here and not after the join, so that the destructor also has to manage with the small
    // stack. `tip` dangles from here on.
    root.reset();
    return ok ? levels : nullptr;
}

TEST(TreeNode, ADeepTreeIsWalkedAndFreedWithoutRecursion) {
    int depth = 3000;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 64 KiB over 3000 levels leaves about 21 bytes per level, too little for a call frame at
    // each.
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, BuildWalkAndFreeDeepChain, &depth), 0);
    void* result = nullptr;
    // `depth` lives on this stack and the thread reads it, so the join must come before the test
    // returns.
    pthread_join(thread, &result);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(result, &depth);
}

} // namespace
