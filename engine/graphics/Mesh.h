#pragma once
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// The built-in shapes, all centred on their object's origin:
// - Box: a 1 × 1 × 1 cube;
// - Sphere: diameter 1 (10 rings of 20 facets);
// - Cylinder: diameter 1, height 2 along Y (20 sides);
// - Cone: base diameter 1 at y = −0.5, tip at y = +0.5 (20 sides);
// - Plane: 10 × 10 in XZ, facing up (+Y);
// - Quad: 1 × 1 in XY, facing −Z (towards a camera looking along +Z).
enum class PrimitiveMesh { Box = 0, Sphere = 1, Cylinder = 2, Cone = 3, Plane = 4, Quad = 5 };

// How one vertex follows the bones of a skinned mesh: up to four bones (indices into the renderer's
// bone list) and their weights, which should add up to 1.
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{0, 0, 0, 0};
};

// Triangles for flat shading: every face has vertices of its own carrying the face's normal.
// Seen from the side the normal points to, each triangle (a, b, c) satisfies
// Cross(b − a, c − a) · normal > 0.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;         // one per vertex, unit length
    std::vector<std::uint32_t> triangles; // three indices per triangle
    // Skinned meshes only: one per vertex, and per bone the inverse of its local-to-mesh matrix in
    // the rest pose (so a bone at rest leaves its vertices where they are).
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindposes;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Corners of the box around the vertices, and the largest distance of a vertex from the origin.
    Vector3 boundsMin() const { return minCorner; }
    Vector3 boundsMax() const { return maxCorner; }
    float boundingRadius() const { return radius; }

    // Adds one flat face: `points` (at least 3, convex, in order around it) fanned from the first,
    // facing the side `outward` points to (the winding is chosen to match).
    void AddFace(const Vector3* points, int count, Vector3 outward);
    void RecalculateBounds();

    // The shared mesh of a built-in shape, built on first use.
    static const Mesh& Primitive(PrimitiveMesh kind);
    static Mesh Build(PrimitiveMesh kind);

private:
    Vector3 minCorner;
    Vector3 maxCorner;
    float radius = 0;
};

} // namespace engine
