#pragma once
#include "engine/data/DataContext.h"
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

class SceneObject;

// Writes object trees in the scene and template file format (see FORMAT.md): every object and
// component gets an id, children are nested, fields are written through their descriptions.
// References to objects outside the trees are written as asset references when they belong to a
// cached resource, else as null with an error in `context`.
class ObjectTreeWriter {
public:
    static nlohmann::ordered_json Write(const std::vector<const SceneObject*>& roots, DataContext& context);
};

} // namespace engine
