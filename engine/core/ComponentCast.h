#pragma once
#include "engine/core/Component.h"
#include <cstddef>
#include <typeinfo>

namespace engine {

// dynamic_cast<T*>(component), faster on hot paths (component lookups, layout and raycast walks): the answer
// for each dynamic type is remembered, keyed by the address of its type_info, so a repeat costs a typeid and
// a few pointer compares instead of the runtime's name comparisons. The offset from Component to T is fixed
// for a given dynamic type, so it is remembered too. Beyond the first 32 types it falls back to dynamic_cast.
template <class T> T* ComponentCast(Component* component) {
    struct Seen {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool is;
    };
    static Seen seen[32];
    static int count = 0;
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    for (int i = 0; i < count; ++i)
        if (seen[i].type == type)
            return seen[i].is ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + seen[i].offset)
                              : nullptr;
    T* result = dynamic_cast<T*>(component);
    if (count < 32)
        seen[count++] = {type,
                         result ? reinterpret_cast<char*>(result) - reinterpret_cast<char*>(component) : 0,
                         result != nullptr};
    return result;
}

template <class T> const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace engine
