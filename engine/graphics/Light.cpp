/*
 * Tracks enabled lights in one shared list, where OnEnable appends and OnDisable erases, so main()
 * can scan it in enabling order and return the first directional light.
 */
#include "engine/graphics/Light.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include <algorithm>

namespace engine {
namespace {

std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}

} // namespace

Light::Light() {
    SetTicks(false, false);
}

Light::~Light() {
    // Erasing again covers a light destroyed without OnDisable having run, which would leave a
    // dangling pointer in the list.
    std::erase(EnabledLights(), this);
}

Vector3 Light::direction() const {
    return transform().forward();
}

Light* Light::main() {
    for (Light* light : EnabledLights())
        if (light->type == LightType::Directional) return light;
    return nullptr;
}

void Light::Describe(Fields& f) {
    f("type", type);
    f("color", color);
    f("intensity", intensity);
}

void Light::OnEnable() {
    EnabledLights().push_back(this);
}

void Light::OnDisable() {
    std::erase(EnabledLights(), this);
}

} // namespace engine
