#pragma once

namespace engine {

class TypeRegistry;

// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider.
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace engine
