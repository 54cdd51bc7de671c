#pragma once
#include "engine/core/Component.h"
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

// dynamic_cast<T*>(component), faster on hot paths (component lookups, layout and raycast walks): the
// answer for each dynamic type is remembered in a small table indexed by the address of its type_info,
// so a repeat costs a typeid, a hash and one compare instead of the runtime's name comparisons. The
// offset from Component to T is fixed for a given dynamic type, so it is remembered too. Two types
// sharing a slot take turns in it; a miss is one dynamic_cast.
template <class T> T* ComponentCast(Component* component) {
    struct Seen {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool is;
    };
    constexpr std::size_t slots = 64;
    static Seen seen[slots];
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    const auto address = reinterpret_cast<std::uintptr_t>(type);
    Seen& slot = seen[(address >> 4 ^ address >> 10) % slots];
    if (slot.type == type)
        return slot.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset) : nullptr;
    T* result = dynamic_cast<T*>(component);
    slot = {type, result ? reinterpret_cast<char*>(result) - reinterpret_cast<char*>(component) : 0,
            result != nullptr};
    return result;
}

template <class T> const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace engine
