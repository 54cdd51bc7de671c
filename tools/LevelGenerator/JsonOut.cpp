/*
 * Builds the pieces of scene data as JSON and saves a finished tree to disk. Coordinates and
 * headings go through Num by way of Vec, so the object builders and the transform override share
 * one rounding rule. The caller nests the results through the children of Group and hands the
 * whole tree to Write. The JSON type keeps keys in insertion order, so the order of the braces
 * below is the order in the output.
 */
#include "JsonOut.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace level_generator {

Json Num(float v) {
    // Widening to double before rounding drops float noise: 0.1f would otherwise print as
    // 0.10000000149, but here becomes 100 / 1000 = 0.1.
    const double rounded = std::round(v * 1000.0) / 1000.0;
    // No "-0" in the files.
    return rounded == 0 ? 0.0 : rounded;
}

Json Vec(engine::Vector3 v) {
    return Json::array({Num(v.x), Num(v.y), Num(v.z)});
}

Json Shape(const std::string& name, const char* mesh, engine::Vector3 position, engine::Vector3 rotation,
           engine::Vector3 scale, const char* color) {
    return Json{
        {"name", name},
        {"components", Json::array({Json{{"type", "Transform"},
                                         {"localPosition", Vec(position)},
                                         {"localRotation", Vec(rotation)},
                                         {"localScale", Vec(scale)}},
                                    Json{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", color}}})}};
}

// Writes no localScale, unlike Shape. The children arrive by value and are moved in, so a caller
// can hand over a large tree without a copy.
Json Group(const std::string& name, engine::Vector3 position, float heading, Json children) {
    return Json{{"name", name},
                {"components", Json::array({Json{{"type", "Transform"},
                                                 {"localPosition", Vec(position)},
                                                 {"localRotation", Vec({0, heading, 0})}}})},
                {"children", std::move(children)}};
}

Json TransformOverride(engine::Vector3 position, float heading) {
    return Json{{"component", "Transform"},
                {"fields", {{"localPosition", Vec(position)}, {"localRotation", Vec({0, heading, 0})}}}};
}

bool Write(const std::filesystem::path& file, const Json& json) {
    std::error_code error;
    // The error code keeps this call from throwing, and its value is not read: if the folder can't
    // be made, opening the file fails below and is reported there.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file);
    if (!out) {
        std::fprintf(stderr, "level_generator: cannot write %s\n", file.string().c_str());
        return false;
    }
    out << json.dump(1) << "\n";
    return static_cast<bool>(out);
}

} // namespace level_generator
