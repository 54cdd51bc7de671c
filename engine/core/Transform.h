#pragma once
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include <string_view>

namespace engine {

// Position, rotation and scale of a SceneObject, relative to its parent. Every object has exactly one,
// as its first component. Local values are stored; world values are computed on demand and cached
// until this transform or an ancestor changes. Angles are degrees; Euler angles apply Z, X, then Y.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 position) {
        // Stale world values stay stale, and so do the descendants': only a watcher is left to tell.
        if (worldDirty) {
            localPos = position;
            if (watchesLocalPosition) [[unlikely]]
                LocalPositionWritten();
            return;
        }
        MoveLocal(position);
    }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(Vector3 scale);
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const { return localToWorldMatrix().GetPosition(); }
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, ignoring any skew from rotated parents with non-uniform scale.
    Vector3 lossyScale() const;
    // Local axes in world space (unit length).
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 localPoint) const {
        return localToWorldMatrix().MultiplyPoint3x4(localPoint);
    }
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    // Directions: rotation only, no scale.
    Vector3 TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    // Vectors: rotation and scale, no translation.
    Vector3 TransformVector(Vector3 localVector) const {
        return localToWorldMatrix().MultiplyVector(localVector);
    }
    Vector3 InverseTransformVector(Vector3 worldVector) const;
    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    // Turns so that forward points at `worldPoint`, with up as close to `worldUp` as possible.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }
    // Rotates by Euler angles about the local axes.
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRot * Quaternion::Euler(eulerDegrees)); }
    // Rotates by Euler angles about the world axes.
    void RotateWorld(Vector3 eulerDegrees) { SetRotation(Quaternion::Euler(eulerDegrees) * rotation()); }
    // Moves by `offset` in local axes (rotation of this transform, no scale).
    void Translate(Vector3 offset) { SetPosition(position() + TransformDirection(offset)); }
    // Moves by `offset` in world axes.
    void TranslateWorld(Vector3 offset) { SetPosition(position() + offset); }

    Transform* parent() const;
    std::size_t childCount() const;
    Transform* GetChild(std::size_t i) const;
    // See SceneObject::SetParent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // A descendant by child names separated by '/'; nullptr when missing.
    Transform* Find(std::string_view path) const;

protected:
    // A subclass that places itself (a layout rectangle) calls this in its constructor to hear of
    // writes to the local position through the setters (LocalPositionWritten, after the write).
    void WatchLocalPosition() { watchesLocalPosition = true; }
    virtual void LocalPositionWritten() {}

private:
    friend class SceneObject;
    friend class Engine;
    // Marks the cached world values of this subtree stale.
    void Invalidate();
    // SetLocalPosition while the world values are valid.
    void MoveLocal(Vector3 position);

    Vector3 localPos;
    Quaternion localRot;
    Vector3 localScl = Vector3::one();
    mutable Matrix4x4 worldMatrix;
    mutable Quaternion worldRot;
    // The inverse of worldMatrix, kept until worldMatrix changes: children placed in world space
    // (SetPosition every frame) would otherwise invert the same parent matrix again and again.
    mutable Matrix4x4 inverseMatrix;
    mutable bool worldDirty = true;
    mutable bool inverseDirty = true;
    bool watchesLocalPosition = false;
};

} // namespace engine
