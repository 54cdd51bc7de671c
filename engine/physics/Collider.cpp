/*
 * Ties a collider component to the physics world: enabling adds it, disabling removes it, and
 * changes to the trigger flag, centre or shape are reported once a proxy exists. Before that the
 * setters just store the value.
 */
#include "engine/physics/Collider.h"
#include "engine/data/Fields.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() {
    SetTicks(false, false);
}

Collider::~Collider() {
    if (proxy) PhysicsWorld::Get().DestroyCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    if (proxy) PhysicsWorld::Get().ColliderChanged(*this, true);
}

void Collider::SetCenter(Vector3 value) {
    centerOffset = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (proxy) PhysicsWorld::Get().ColliderChanged(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Climbs from the collider's own object to the root, so a body on the same object wins over
    // one on a parent. Destroyed bodies are passed over and the search goes on.
    for (const SceneObject* o = &sceneObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && !body->IsDestroyed()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::DescribeCollider(Fields& f) {
    f.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    f.Property("center", &Collider::center, &Collider::SetCenter);
}

} // namespace engine
