#pragma once
#include "engine/data/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;

// How a surface is drawn: its main colour, an emission added after lighting, a shader (null: the
// lit mesh shader for mesh renderers, the default texture shader for GPU drawing) and named
// float or colour properties the shader reads. Meshes are lit flat with the main colour; a mesh's
// alpha below 1 is not blended (meshes are opaque).
class Material : public DataAsset {
public:
    Material() = default;
    explicit Material(const Shader* shader) : shaderValue(shader) {}

    // The main colour ("_Color").
    Color color() const { return mainColor; }
    void SetColor(Color value) { mainColor = value; }
    // Light the surface gives off itself, added to the lit colour (black: none).
    Color emission() const { return emissionColor; }
    void SetEmission(Color value) { emissionColor = value; }

    const Shader* shader() const { return shaderValue; }
    void SetShader(const Shader* shader) { shaderValue = shader; }

    // Named properties; "_Color" is the main colour. Getters return `fallback` for a missing name.
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property, Color fallback = Color::white()) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0) const;
    bool HasProperty(std::string_view property) const;

    struct Property {
        std::string name;
        Vector4 value;
        bool isColor = false;
    };
    // The named properties other than the main colour, in the order they were first set.
    const std::vector<Property>& properties() const { return propertyList; }

    // Takes colour, emission, shader and properties from `other`.
    void CopyFrom(const Material& other);

    void Describe(Fields& f) override;

private:
    Property* FindProperty(std::string_view name);
    const Property* FindProperty(std::string_view name) const;

    Color mainColor = Color::white();
    Color emissionColor = Color::black();
    const Shader* shaderValue = nullptr;
    std::vector<Property> propertyList;
};

} // namespace engine
