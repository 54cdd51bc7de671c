/*
 * Ties the graphics components, the material asset and their enums to the string names they are
 * registered under.
 */
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"

namespace engine {

void RegisterGraphicsTypes(TypeRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Register<Light>("Light");
    registry.Register<RenderSettings>("RenderSettings");
    registry.Register<Material>("Material");
    // A new shape needs its name here as well as a case in Mesh::Build and an entry in the array
    // of Mesh::Primitive, whose order follows the enum values.
    registry.RegisterEnum<PrimitiveMesh>({{"Box", PrimitiveMesh::Box},
                                          {"Sphere", PrimitiveMesh::Sphere},
                                          {"Cylinder", PrimitiveMesh::Cylinder},
                                          {"Cone", PrimitiveMesh::Cone},
                                          {"Plane", PrimitiveMesh::Plane},
                                          {"Quad", PrimitiveMesh::Quad}});
    // Light::Describe hands over a field of this enum type, as MeshRenderer::Describe does with
    // PrimitiveMesh.
    registry.RegisterEnum<LightType>({{"Directional", LightType::Directional}});
}

} // namespace engine
