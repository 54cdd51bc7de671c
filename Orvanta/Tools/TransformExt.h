#pragma once
#include <vector>

namespace engine {
class Transform;
}

namespace Orvanta::Tools {

// Hierarchy helpers.
class TransformExt {
public:
    // Appends every descendant of `parent` (not `parent` itself) to `transformList`, depth first in
    // pre-order (a child, all of its descendants, then the next child), and returns the list.
    static std::vector<engine::Transform*>& GetAllChildren(const engine::Transform& parent,
                                                           std::vector<engine::Transform*>& transformList);
    // As above, into a new list.
    static std::vector<engine::Transform*> GetAllChildren(const engine::Transform& parent);
};

} // namespace Orvanta::Tools
