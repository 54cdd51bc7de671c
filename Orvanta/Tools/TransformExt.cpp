/*
 * Collects a transform's descendants by recursion, one nested call per hierarchy level, with every
 * call appending to the same list.
 */
#include "Orvanta/Tools/TransformExt.h"
#include "engine/core/Transform.h"

namespace Orvanta::Tools {

std::vector<engine::Transform*>&
TransformExt::GetAllChildren(const engine::Transform& parent,
                             std::vector<engine::Transform*>& transformList) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        // Added before its own children, which gives the pre-order: if A holds B and C is A's
        // sibling, the list reads A, B, C.
        transformList.push_back(child);
        GetAllChildren(*child, transformList);
    }
    return transformList;
}

std::vector<engine::Transform*> TransformExt::GetAllChildren(const engine::Transform& parent) {
    std::vector<engine::Transform*> transformList;
    GetAllChildren(parent, transformList);
    return transformList;
}

} // namespace Orvanta::Tools
