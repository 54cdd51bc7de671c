#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 physics layers, one bit each (bit n = layer n), and the project's table of layer
// names. The built-in names are 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and
// 5 "UI"; the project adds 8 "Enemy", 9 "Player" and 10 "Bullet". Every other layer starts unnamed.
struct LayerMask {
    static constexpr int layerCount = 32;
    static constexpr int AllLayers = ~0;
    // Every layer but "Ignore Raycast": what ray casts test unless told otherwise.
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    // True when `layer` (0..31) is in the set; layers outside that range are in no set.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < layerCount && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    // The layer named `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of `layer`; empty for an unnamed layer or one outside 0..31.
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names> static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // Names (or, with an empty name, unnames) a project layer. The built-in layers 0, 1, 2, 4 and 5
    // keep their names: renaming them, or a layer outside 0..31, is refused with a logged error and
    // returns false. Two layers may not share a name (refused the same way).
    static bool SetLayerName(int layer, std::string name);
    // Back to the table described above (tests).
    static void ResetLayerNames();
};

} // namespace engine
