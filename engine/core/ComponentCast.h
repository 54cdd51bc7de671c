#pragma once
#include "engine/core/Component.h"
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

// dynamic_cast<T*>(component), faster on hot paths (component lookups, layout and raycast walks): the
// answer for each dynamic type is remembered in a small table indexed by a hash of the address of its
// type_info, so a repeat costs a typeid, a hash and a compare or two instead of the runtime's name
// comparisons. The offset from Component to T is fixed for a given dynamic type, so it is remembered
// too. Each set of the table holds two types, the last seen first, so that the handful of types met on
// a walk up the hierarchy rarely push each other out; a miss is one dynamic_cast.
template <class T> T* ComponentCast(Component* component) {
    struct Seen {
        const std::type_info* type;
        std::int32_t offset;
        bool is;
    };
    constexpr int setBits = 7;
    static Seen seen[std::size_t{1} << setBits][2];
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    const auto address = reinterpret_cast<std::uintptr_t>(type);
    Seen* set = seen[(static_cast<std::uint64_t>(address) * 0x9E3779B97F4A7C15ull) >> (64 - setBits)];
    auto answer = [component](const Seen& s) {
        return s.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + s.offset) : nullptr;
    };
    if (set[0].type == type) return answer(set[0]);
    if (set[1].type == type) return answer(set[1]);
    T* result = dynamic_cast<T*>(component);
    set[1] = set[0];
    set[0] = {type,
              static_cast<std::int32_t>(
                  result ? reinterpret_cast<char*>(result) - reinterpret_cast<char*>(component) : 0),
              result != nullptr};
    return result;
}

template <class T> const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace engine
