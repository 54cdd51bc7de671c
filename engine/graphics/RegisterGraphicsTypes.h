#pragma once

namespace engine {

class TypeRegistry;

// MeshRenderer, Light, RenderSettings, Material and their enums (PrimitiveMesh, LightType).
void RegisterGraphicsTypes(TypeRegistry& registry);

} // namespace engine
