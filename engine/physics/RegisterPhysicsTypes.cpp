/*
 * Fills the type registry with the physics types, each under a string equal to its class name. It
 * also hands over the layer lookup as a function address, so the registry can turn names into
 * layers without knowing LayerMask itself.
 */
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<PhysicsSettings>("PhysicsSettings");
    registry.SetLayerNames(&LayerMask::NameToLayer);
}

} // namespace engine
