/*
 * Turns a mesh into a Bullet triangle shape and casts rays against it. Build copies the indices
 * and the scaled vertices into its own arrays, noting on the way whether the triangles are still
 * the same. If they are, the existing tree is refitted; otherwise a new one is built. Bullet reads
 * those arrays in place, so they must outlive the tree and may change only through Build.
 */
#include "engine/physics/MeshShape.h"
#include "engine/graphics/Mesh.h"
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <limits>

namespace engine {
namespace {

class NearestHit final : public btTriangleRaycastCallback {
public:
    NearestHit(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int, int) override {
        if (hitFraction < fraction) {
            fraction = hitFraction;
            normal = hitNormalLocal.normalized();
        }
        return fraction; // later triangles only count when nearer
    }

    // Starts above any real fraction, so the first hit is taken and a miss leaves a value above 1
    // for Raycast to recognise.
    btScalar fraction = std::numeric_limits<btScalar>::max();
    btVector3 normal;
};

} // namespace

btCollisionShape* MeshShape::Build(const Mesh* mesh, Vector3 scale) {
    const std::size_t vertexCount = mesh ? mesh->vertices.size() : 0;
    // Triangles whose indices lie outside the vertices are left out.
    std::size_t kept = 0;
    bool sameTriangles = tree.has_value();
    if (mesh)
        for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
            const std::uint32_t a = mesh->triangles[t], b = mesh->triangles[t + 1],
                                c = mesh->triangles[t + 2];
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
            for (std::uint32_t index : {a, b, c}) {
                // Compares and copies in one pass. With 0 1 2 0 2 3 stored and 0 1 2 0 3 2 coming
                // in, four entries match, the fifth cuts the list there, and the rest is appended.
                if (kept < indices.size() && indices[kept] == static_cast<int>(index)) {
                    ++kept;
                    continue;
                }
                sameTriangles = false;
                indices.resize(kept);
                indices.push_back(static_cast<int>(index));
                ++kept;
            }
        }
    // A list that merely got shorter shows no mismatch in the loop, so the lengths are compared
    // too. This has to happen before the resizes below, which would make the sizes agree.
    sameTriangles = sameTriangles && kept == indices.size() && positions.size() == vertexCount * 3;
    indices.resize(kept);
    positions.resize(vertexCount * 3);
    for (std::size_t v = 0; v < vertexCount; ++v) {
        const Vector3 p = Vector3::Scale(mesh->vertices[v], scale);
        positions[v * 3] = p.x;
        positions[v * 3 + 1] = p.y;
        positions[v * 3 + 2] = p.z;
    }
    // Without triangles there is nothing to build a tree from. Dropping the old one makes Raycast
    // report a miss and the next Build start afresh.
    if (indices.empty()) {
        tree.reset();
        return &empty;
    }

    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertexCount);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    // The single part is overwritten on later builds; adding another would leave the previous part
    // in the mesh as well.
    if (triangles.getIndexedMeshArray().size() == 0)
        triangles.addIndexedMesh(part, PHY_INTEGER);
    else
        triangles.getIndexedMeshArray()[0] = part;

    if (sameTriangles) {
        // The vertices moved (an animated mesh): refit the tree to them.
        btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
        // The refit needs bounds around the new positions. Vertices that no triangle uses count
        // too, which can only make the box larger.
        for (std::size_t v = 0; v < vertexCount; ++v) {
            const btVector3 p(positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]);
            low.setMin(p);
            high.setMax(p);
        }
        tree->refitTree(low, high);
        return &*tree;
    }
    tree.reset();
    // The flags ask for quantised bounds and for the tree to be built at once.
    tree.emplace(&triangles, true, true);
    return &*tree;
}

bool MeshShape::Raycast(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) {
    if (!tree) return false;
    NearestHit hit(from, to);
    tree->performRaycast(&hit, from, to);
    // On a miss, fraction and normal keep the caller's values.
    if (hit.fraction > 1) return false;
    fraction = hit.fraction;
    normal = hit.normal;
    return true;
}

} // namespace engine
