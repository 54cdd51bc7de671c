#pragma once
#include <vector>

namespace engine {

// The enabled components of one kind (renderers), for passes that walk them every frame. Each
// component keeps its index in the list, so adding and removing are O(1) (the order is not kept).
template <class T> class EnabledList {
public:
    static const std::vector<T*>& Items() { return Storage(); }

    // Lists `item` unless it is listed; `index` is its slot (-1 when unlisted).
    static void Add(T* item, int& index) {
        if (index >= 0) return;
        index = static_cast<int>(Storage().size());
        Storage().push_back(item);
    }
    // Unlists the item in slot `index`; `indexOf` reads the slot field of an item.
    template <class IndexOf> static void Remove(int& index, IndexOf indexOf) {
        if (index < 0) return;
        auto& list = Storage();
        T* last = list.back();
        list[static_cast<std::size_t>(index)] = last;
        indexOf(*last) = index;
        list.pop_back();
        index = -1;
    }

private:
    static std::vector<T*>& Storage() {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace engine
