/*
 * Stores named shader properties in a list searched from the front, while the main colour lives in
 * a field of its own. The colour accessors and HasProperty test for the main colour's name first
 * and then turn to FindProperty. Floats and colours share one Vector4 slot per name, so setting a
 * name again replaces both its value and its kind.
 */
#include "engine/graphics/Material.h"
#include "engine/data/Fields.h"

namespace engine {

namespace {
constexpr std::string_view mainColorName = "_Color";
}

// The pointer aims into propertyList, so it holds only until a setter appends a property or
// CopyFrom replaces the list.
Material::Property* Material::FindProperty(std::string_view name) {
    for (Property& property : propertyList)
        if (property.name == name) return &property;
    return nullptr;
}

const Material::Property* Material::FindProperty(std::string_view name) const {
    for (const Property& property : propertyList)
        if (property.name == name) return &property;
    return nullptr;
}

void Material::SetColor(std::string_view property, Color value) {
    if (property == mainColorName) return SetColor(value);
    if (Property* existing = FindProperty(property)) {
        existing->value = value.ToVector4();
        existing->isColor = true;
        return;
    }
    propertyList.push_back({std::string(property), value.ToVector4(), true});
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    if (property == mainColorName) return mainColor;
    const Property* existing = FindProperty(property);
    return existing ? Color::FromVector4(existing->value) : fallback;
}

void Material::SetFloat(std::string_view property, float value) {
    if (Property* existing = FindProperty(property)) {
        // Overwriting in place keeps the property's position in the list; a former colour loses
        // its other components.
        existing->value = {value, 0, 0, 0};
        existing->isColor = false;
        return;
    }
    propertyList.push_back({std::string(property), {value, 0, 0, 0}, false});
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const Property* existing = FindProperty(property);
    // A property last set as a colour yields its first component here.
    return existing ? existing->value.x : fallback;
}

bool Material::HasProperty(std::string_view property) const {
    return property == mainColorName || FindProperty(property) != nullptr;
}

void Material::CopyFrom(const Material& other) {
    mainColor = other.mainColor;
    emissionColor = other.emissionColor;
    shaderValue = other.shaderValue;
    propertyList = other.propertyList;
}

void Material::Describe(Fields& f) {
    f("color", mainColor);
    f("emission", emissionColor);
}

} // namespace engine
