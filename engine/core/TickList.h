#pragma once
#include "engine/core/Component.h"
#include <cstddef>
#include <vector>

namespace engine {

// A list of components walked once per frame (frame ticks, physics ticks, pending first-frame hooks).
// Removal leaves a hole and additions go to the end, so a walk covers the list as it was when the
// walk began; holes are closed after the walk. Each component keeps its own index in the list (the
// member `indexField`), so add and remove cost O(1) and nothing allocates once the list has grown.
class TickList {
public:
    explicit TickList(int Component::*indexField) : index(indexField) {}

    bool Contains(const Component& c) const { return c.*index >= 0; }
    void Add(Component& c) {
        if (c.*index >= 0) return;
        c.*index = static_cast<int>(items.size());
        items.push_back(&c);
    }
    void Remove(Component& c) {
        int i = c.*index;
        if (i < 0) return;
        items[static_cast<std::size_t>(i)] = nullptr;
        c.*index = -1;
        holes = true;
    }
    // Calls `visit(component)` for each component present when the walk began and still present.
    template <class F> void Walk(F&& visit) {
        const std::size_t count = items.size();
        ++walking;
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = items[i]) visit(*c);
        if (--walking == 0 && holes) Compact();
    }
    void Clear() {
        for (Component* c : items)
            if (c) c->*index = -1;
        items.clear();
        holes = false;
    }
    std::size_t size() const { return items.size(); }
    // Room for `more` components beyond those listed now, holes of one frame's removals included.
    void Reserve(std::size_t more) { items.reserve(2 * (items.size() + more)); }

private:
    void Compact() {
        std::size_t out = 0;
        for (Component* c : items) {
            if (!c) continue;
            c->*index = static_cast<int>(out);
            items[out++] = c;
        }
        items.resize(out);
        holes = false;
    }

    int Component::*index;
    std::vector<Component*> items;
    int walking = 0;
    bool holes = false;
};

} // namespace engine
