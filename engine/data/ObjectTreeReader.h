#pragma once
#include "engine/data/DataContext.h"
#include "engine/data/FieldCodec.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine {

class SceneObject;

// Reads the object tree of a scene or template file (see FORMAT.md) into detached objects: every
// object, component, field, nested template instance and reference is built and checked first, and
// only a complete tree is returned. Any error (reported through `context`) returns nothing; the
// objects made so far are freed without running a hook.
class ObjectTreeReader {
public:
    // How deep objects may nest in a tree, templates included; deeper trees are refused.
    static constexpr int kMaxDepth = 1000;
    // How deep lists and objects may nest in a scene or template file: the objects (two levels
    // each), a component or override entry, and a field value as deep as FieldCodec::kMaxValueDepth.
    static constexpr int kMaxJsonDepth = 1 + 2 * kMaxDepth + 4 + FieldCodec::kMaxValueDepth;

    static std::vector<std::unique_ptr<SceneObject>> Read(const nlohmann::ordered_json& document,
                                                          DataContext& context);
};

} // namespace engine
