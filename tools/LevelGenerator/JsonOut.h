#pragma once
// Small builders of the engine's data format, shared by the level and scenery writers.
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace level_generator {

using Json = nlohmann::ordered_json;

// A float written with three decimals at most, so the files stay short and stable.
Json Num(float v);
Json Vec(engine::Vector3 v);
// An object with a transform and one primitive mesh.
Json Shape(const std::string& name, const char* mesh, engine::Vector3 position, engine::Vector3 rotation,
           engine::Vector3 scale, const char* color);
// An empty object at `position`, turned `heading` degrees about Y, holding `children`.
Json Group(const std::string& name, engine::Vector3 position, float heading, Json children);
// An override of an instance's root transform.
Json TransformOverride(engine::Vector3 position, float heading);
// Writes `json` to `file` (folders created); false after reporting why.
bool Write(const std::filesystem::path& file, const Json& json);

} // namespace level_generator
