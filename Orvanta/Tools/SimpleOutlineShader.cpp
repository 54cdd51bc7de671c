#include "Orvanta/Tools/SimpleOutlineShader.h"
#include "engine/gpu/Shader.h"
#include "engine/math/Mathf.h"
#include <algorithm>
#include <cmath>

namespace Orvanta::Tools {
namespace {

constexpr int rays = 16;
constexpr float maximumSize = 16;

// The two forms must agree step for step: the GL device's picture is compared with the CPU's.
engine::Color Outline(const engine::FragmentInput& in) {
    const engine::Color picture = in.Sample(in.uv);
    if (picture.a >= 1) return picture; // the picture hides any outline under it
    const engine::Color color = in.GetColor("_OutlineColor", engine::Color::white());
    const float size = std::clamp(in.GetFloat("_OutlineSize", 1), 0.0f, maximumSize);
    const engine::Vector2 texel = in.texelSize();
    float cover = 0;
    for (int ray = 0; ray < rays; ++ray) {
        const float angle = static_cast<float>(ray) * (2 * engine::Mathf::PI / rays);
        const engine::Vector2 direction(std::cos(angle) * texel.x, std::sin(angle) * texel.y);
        for (float hop = 1; hop < size + 1; hop += 1) {
            const float reach = std::min(hop, size);
            cover = std::max(cover, in.Sample(in.uv + direction * reach).a);
        }
    }
    // The picture over the outline, as a straight (not premultiplied) colour.
    const float outline = color.a * cover * (1 - picture.a);
    const float alpha = picture.a + outline;
    const float divisor = std::max(alpha, 1e-6f);
    return {(picture.r * picture.a + color.r * outline) / divisor,
            (picture.g * picture.a + color.g * outline) / divisor,
            (picture.b * picture.a + color.b * outline) / divisor, alpha};
}

constexpr const char* outlineGlsl = R"(
uniform vec4 _OutlineColor;
uniform float _OutlineSize;
vec4 Fragment(vec2 uv) {
    vec4 picture = texture(_MainTex, uv);
    if (picture.a >= 1.0) return picture;
    float size = clamp(_OutlineSize, 0.0, 16.0);
    float cover = 0.0;
    for (int ray = 0; ray < 16; ++ray) {
        float angle = float(ray) * (2.0 * 3.14159265358979 / 16.0);
        vec2 direction = vec2(cos(angle) * _MainTex_TexelSize.x, sin(angle) * _MainTex_TexelSize.y);
        for (float hop = 1.0; hop < size + 1.0; hop += 1.0)
            cover = max(cover, texture(_MainTex, uv + direction * min(hop, size)).a);
    }
    float outline = _OutlineColor.a * cover * (1.0 - picture.a);
    float alpha = picture.a + outline;
    return vec4((picture.rgb * picture.a + _OutlineColor.rgb * outline) / max(alpha, 1e-6), alpha);
}
)";

} // namespace

void SimpleOutlineShader::Register() {
    // Registering the same forms again would only make GL devices rebuild the program.
    if (const engine::Shader* known = engine::Shader::Find(name); known && known->cpuFragment() == Outline)
        return;
    engine::Shader::Register(name, Outline, outlineGlsl);
}

} // namespace Orvanta::Tools
