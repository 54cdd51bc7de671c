/*
 * Checks two list helpers: RemoveDuplicates returns a new list and leaves its argument alone,
 * while Shuffle reorders the list it is given.
 */
#include "Orvanta/Tools/ListExt.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using Orvanta::Tools::ListExt;

namespace {

TEST(ListExt, RemoveDuplicatesKeepsFirstOccurrencesInOrderAndLeavesTheInput) {
    const std::vector<int> items{3, 1, 3, 2, 1};
    // The second 3 and the second 1 are dropped, and the rest keep their places relative to each
    // other.
    EXPECT_EQ(ListExt::RemoveDuplicates(items), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(items, (std::vector<int>{3, 1, 3, 2, 1}));
    EXPECT_EQ(ListExt::RemoveDuplicates(std::vector<std::string>{"a", "b", "a"}),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ListExt::RemoveDuplicates(std::vector<int>{}).empty());
}

TEST(ListExt, ShuffleKeepsEveryElementOnceAndMovesThem) {
    // Lists of one and no elements have nothing to swap and must come back as they were.
    std::vector<int> one{7};
    ListExt::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> none;
    ListExt::Shuffle(none);
    EXPECT_TRUE(none.empty());

    std::vector<int> sorted(50);
    for (int i = 0; i < 50; ++i)
        sorted[static_cast<std::size_t>(i)] = i;
    bool moved = false;
    for (int round = 0; round < 5; ++round) {
        std::vector<int> list = sorted;
        ListExt::Shuffle(list);
        // Order is random, so no single result can be expected; one changed order in five rounds
        // is enough.
        moved = moved || list != sorted;
        // Sorting undoes the shuffle, so a lost or doubled element shows as a difference from the
        // original.
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, sorted);
    }
    EXPECT_TRUE(moved); // 5 identity shuffles of 50 elements would be a broken generator
}

} // namespace
