/*
 * Stores a local pose and derives the world one lazily. Rotation and scale setters mark the
 * subtree stale, and the next world read rebuilds the matrix and rotation from the parent's,
 * climbing through stale ancestors first. World setters convert into the parent's space and then
 * use the local setters, so caches and watchers are handled in one place. Parent and path lookups
 * go through the owning object and give null without one.
 */
#include "engine/core/Transform.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform::Transform() {
    SetTicks(false, false);
}

Transform::~Transform() = default;

void Transform::Invalidate() {
    // A dirty transform's descendants are dirty already (computing a child cleans its parent first).
    if (worldDirty) return;
    worldDirty = true;
    if (!owner) return;
    for (const auto& child : owner->children())
        child->transform().Invalidate();
}

void Transform::MoveLocal(Vector3 position) {
    localPos = position;
    if (parent()) {
        Invalidate();
    } else {
        // A root's world matrix is its local one, whose translation is the position as it is: a move
        // updates that column alone (the same bits as building it again) and leaves the rest valid.
        worldMatrix.m[12] = position.x;
        worldMatrix.m[13] = position.y;
        worldMatrix.m[14] = position.z;
        // The inverse holds the translation too, so it goes stale, while worldRot does not depend
        // on position and stays valid.
        inverseDirty = true;
        if (owner)
            for (const auto& child : owner->children())
                child->transform().Invalidate();
    }
    if (watchesLocalPosition) LocalPositionWritten();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRot = rotation;
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScl = scale;
    Invalidate();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty) {
        Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
        if (const Transform* p = parent()) {
            worldMatrix = p->localToWorldMatrix() * local;
            // Must follow the matrix line: that call refreshes the parent's worldRot, which is
            // read here directly.
            worldRot = p->worldRot * localRot;
        } else {
            worldMatrix = local;
            worldRot = localRot;
        }
        worldDirty = false;
        inverseDirty = true;
    }
    return worldMatrix;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    const Matrix4x4& world = localToWorldMatrix();
    if (inverseDirty) {
        inverseMatrix = world.Inverse();
        inverseDirty = false;
    }
    return inverseMatrix;
}

Quaternion Transform::rotation() const {
    // Called for its side effect of bringing worldRot up to date.
    localToWorldMatrix();
    return worldRot;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* p = parent();
    // With an unrotated, unscaled parent at x = 10, a world x of 12 is stored as local x = 2.
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * rotation : rotation);
}

// Multiplies scales axis by axis up to the root without caching: a local 3 under a parent's 2
// gives 6.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScl) : localScl;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return worldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(rotation()) * worldDirection;
}

Vector3 Transform::InverseTransformVector(Vector3 worldVector) const {
    return worldToLocalMatrix().MultiplyVector(worldVector);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::parent() const {
    SceneObject* p = owner ? owner->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const {
    return owner ? owner->childCount() : 0;
}

Transform* Transform::GetChild(std::size_t i) const {
    // Unlike childCount, this needs an owner, and `i` must be below childCount().
    return &owner->GetChild(i)->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (owner) owner->SetParent(newParent ? &newParent->sceneObject() : nullptr, worldPositionStays);
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = owner ? owner->Find(path) : nullptr;
    return found ? &found->transform() : nullptr;
}

} // namespace engine
