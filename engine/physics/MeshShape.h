#pragma once
#include "engine/math/Vector3.h"
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <optional>
#include <vector>

namespace engine {

class Mesh;

// A mesh collider's Bullet shape: the mesh's triangles, scaled, in a bounding volume tree (or an
// empty shape for a mesh without triangles). Its own copy of the triangles, so the mesh may change
// afterwards; Build takes them again.
class MeshShape {
public:
    MeshShape() = default;
    MeshShape(const MeshShape&) = delete;
    MeshShape& operator=(const MeshShape&) = delete;

    // The shape for `mesh` (null: none) scaled per axis. When only the vertex positions changed
    // since the last build, the tree is refitted in place instead of rebuilt; the returned shape is
    // then the same object as before.
    btCollisionShape* Build(const Mesh* mesh, Vector3 scale);

    // The nearest triangle crossed from outside (its front side) by the segment `from` → `to`, in
    // the shape's space: the fraction of the way and the triangle's unit normal.
    bool Raycast(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal);

private:
    std::vector<btScalar> positions; // x, y, z per vertex, scaled
    std::vector<int> indices;
    btTriangleIndexVertexArray triangles;
    std::optional<btBvhTriangleMeshShape> tree;
    btEmptyShape empty;
};

} // namespace engine
