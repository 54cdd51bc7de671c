/*
 * Keeps one table of 32 layer names and translates between names, layer numbers and bit masks.
 * Lookups are linear searches, and SetLayerName keeps non-empty names unique so that a search has
 * one possible answer.
 */
#include "engine/physics/LayerMask.h"
#include "engine/core/Log.h"
#include <array>

namespace engine {

namespace {

using NameTable = std::array<std::string, LayerMask::layerCount>;

NameTable DefaultNames() {
    NameTable names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Enemy";
    names[9] = "Player";
    names[10] = "Bullet";
    return names;
}

NameTable& Names() {
    // Built on first use, so the table is ready even for a caller that runs during static
    // initialisation.
    static NameTable names = DefaultNames();
    return names;
}

bool IsBuiltIn(int layer) {
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would find layer 3 in
    // the default table.
    if (name.empty()) return -1;
    const NameTable& names = Names();
    for (int i = 0; i < layerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Gives the out-of-range case something lasting to refer to, since the function returns a
    // reference.
    static const std::string none;
    return layer >= 0 && layer < layerCount ? Names()[layer] : none;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // With the default names, "Enemy" and "Player" give 1 << 8 | 1 << 9, which is 768.
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= layerCount) {
        Log::Error("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return false;
    }
    if (IsBuiltIn(layer)) {
        Log::Error("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is the built-in layer '" +
                   Names()[layer] + "' and keeps its name");
        return false;
    }
    // Setting a layer's present name again passes, and an empty name finds no layer, so many
    // layers can be unnamed.
    if (int other = NameToLayer(name); other >= 0 && other != layer) {
        Log::Error("LayerMask::SetLayerName: the name '" + name + "' already belongs to layer " +
                   std::to_string(other));
        return false;
    }
    Names()[layer] = std::move(name);
    return true;
}

void LayerMask::ResetLayerNames() {
    Names() = DefaultNames();
}

} // namespace engine
