#pragma once
#include <random>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Orvanta::Tools {

// List helpers. Shuffle draws from one generator shared by every call, seeded once from the
// platform's random device.
class ListExt {
public:
    // In place, Fisher–Yates from the end: while n > 1, k = random in [0, n − 1], n = n − 1, swap
    // the elements at k and n. Lists of zero or one element are left as they are.
    template <class T> static void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            const std::size_t k = pick(Generator());
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // A new list of `items`' elements in order, each kept at its first occurrence only (equality
    // and hashing of the element type); `items` is not changed.
    template <class T> static std::vector<T> RemoveDuplicates(const std::vector<T>& items) {
        std::unordered_set<T> seen;
        std::vector<T> kept;
        for (const T& item : items)
            if (seen.insert(item).second) kept.push_back(item);
        return kept;
    }

private:
    static std::mt19937& Generator();
};

} // namespace Orvanta::Tools
