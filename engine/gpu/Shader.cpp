/*
 * Keeps shaders in a registry from which no entry is removed: Register adds or refills one,
 * Withdraw empties one, and Find passes over the emptied. Each change to an existing entry raises
 * its version, so a cache can tell that its compiled copy is old. The FragmentInput helpers give
 * shader functions usable values when the texture or material is null.
 */
#include "engine/gpu/Shader.h"
#include "engine/gpu/Texture2D.h"
#include "engine/graphics/Material.h"
#include <memory>
#include <vector>

namespace engine {
namespace {

// Held by pointer so that a Shader's address survives growth of the vector.
std::vector<std::unique_ptr<Shader>>& Registry() {
    static std::vector<std::unique_ptr<Shader>> shaders;
    return shaders;
}

// White is the neutral factor, so a material without the property leaves the texture's colours
// unchanged.
Color UnlitTexture(const FragmentInput& in) {
    return in.Sample(in.uv) * in.GetColor("_Color", Color::white());
}

constexpr const char* unlitTextureGlsl = R"(
vec4 Fragment(vec2 uv) { return texture(_MainTex, uv) * _Color; }
)";

} // namespace

Color FragmentInput::Sample(Vector2 at) const {
    return texture ? texture->Sample(at) : Color::white();
}

Vector2 FragmentInput::texelSize() const {
    if (!texture) return {1, 1};
    return {1.0f / static_cast<float>(texture->width()), 1.0f / static_cast<float>(texture->height())};
}

Color FragmentInput::GetColor(std::string_view property, Color fallback) const {
    return material ? material->GetColor(property, fallback) : fallback;
}

float FragmentInput::GetFloat(std::string_view property, float fallback) const {
    return material ? material->GetFloat(property, fallback) : fallback;
}

const Shader* Shader::Find(std::string_view name) {
    Default(); // the built-ins exist before the first lookup
    for (const auto& shader : Registry())
        if (shader->shaderName == name) return shader->cpu ? shader.get() : nullptr;
    return nullptr;
}

void Shader::Withdraw(std::string_view name) {
    if (name == Default().name()) return; // the fallback of every draw stays
    for (const auto& shader : Registry())
        if (shader->shaderName == name) {
            shader->cpu = nullptr;
            shader->glsl.clear();
            ++shader->shaderVersion;
        }
}

const Shader& Shader::Register(std::string name, CpuFragment cpu, std::string glsl) {
    for (const auto& shader : Registry())
        if (shader->shaderName == name) {
            // Updated in place, so materials already holding this shader draw with the new forms
            // without being touched.
            shader->cpu = cpu;
            shader->glsl = std::move(glsl);
            ++shader->shaderVersion;
            return *shader;
        }
    // The constructor is private, which make_unique cannot reach.
    auto shader = std::unique_ptr<Shader>(new Shader());
    shader->shaderName = std::move(name);
    shader->cpu = cpu;
    shader->glsl = std::move(glsl);
    Registry().push_back(std::move(shader));
    return *Registry().back();
}

const Shader& Shader::Default() {
    // Registered once, on the first call. Register must not call Default or Find in turn, because
    // re-entering the initialiser of this static is undefined behaviour.
    static const Shader& unlit = Register("Unlit/Texture", UnlitTexture, unlitTextureGlsl);
    return unlit;
}

} // namespace engine
