#pragma once

namespace engine {

class TypeRegistry;

// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider, and lets data files name
// layers by the LayerMask table ("layer": "Enemy").
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace engine
