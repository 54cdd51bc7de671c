#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include <string>
#include <string_view>

namespace engine {

class Material;
class Texture2D;

// What a shader sees for one pixel of a drawn texture.
struct FragmentInput {
    Vector2 uv;               // (0, 0) bottom-left of the texture, (1, 1) top-right
    const Texture2D* texture; // the texture being drawn
    const Material* material; // its material; null for none

    // The texture at `at` with its filter mode.
    Color Sample(Vector2 at) const;
    // The size of one texel in uv units.
    Vector2 texelSize() const;
    // The material's property, or `fallback` when the material or property is missing.
    Color GetColor(std::string_view property, Color fallback) const;
    float GetFloat(std::string_view property, float fallback) const;
};

// The CPU form of a shader: the colour of one pixel.
using CpuFragment = Color (*)(const FragmentInput& in);

// A way of drawing a texture, looked up by name. Every shader has two equal forms: a CPU function
// (headless runs, tests) and a GLSL 3.30 fragment body for the GL device. The body defines
// `vec4 Fragment(vec2 uv)` and may declare a uniform per material property with the property's
// name (float for floats, vec4 for colours); `_MainTex` (sampler2D), `_MainTex_TexelSize` (vec4:
// 1/width, 1/height, width, height) and `_Color` (vec4) are declared for it.
// Built in: "Unlit/Texture" (the texture times the material's colour).
class Shader {
public:
    const std::string& name() const { return shaderName; }
    CpuFragment cpuFragment() const { return cpu; }
    const std::string& glslFragment() const { return glsl; }
    // Grows when the shader is registered again (GL programs are rebuilt).
    unsigned version() const { return shaderVersion; }

    // The shader named `name`, or nullptr (also for a withdrawn one).
    static const Shader* Find(std::string_view name);
    // Adds a shader, or replaces the forms of the one with that name (pointers to it stay valid).
    static const Shader& Register(std::string name, CpuFragment cpu, std::string glsl);
    // Takes the shader's forms away, so Find no longer finds it (until it is registered again) and
    // materials holding it draw with the default shader. Pointers to it stay valid.
    static void Withdraw(std::string_view name);
    // The shader used when a material names none: "Unlit/Texture".
    static const Shader& Default();

private:
    Shader() = default;

    std::string shaderName;
    CpuFragment cpu = nullptr;
    std::string glsl;
    unsigned shaderVersion = 0;
};

} // namespace engine
