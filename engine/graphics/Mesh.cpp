/*
 * Builds flat-shaded meshes for the built-in shapes and computes their bounds. Primitive() builds
 * the whole set on its first call through Build(), which sends each kind to its own builder. The
 * builders hand corner points and an outward direction to AddFace, which appends the vertices,
 * normals and triangles and settles the winding. AddFace leaves the bounds as they were, so
 * RecalculateBounds has to run once the last face is in.
 */
#include "engine/graphics/Mesh.h"
#include "engine/math/Mathf.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int roundSides = 20;
constexpr int sphereRings = 10;

Vector3 Centroid(const Vector3* points, int count) {
    Vector3 sum;
    for (int i = 0; i < count; ++i)
        sum += points[i];
    return sum / static_cast<float>(count);
}

// The point at angle `turn` (0..1 of a full turn) on a circle of `r` in the plane y.
Vector3 OnCircle(float turn, float r, float y) {
    const float angle = turn * 2 * Mathf::PI;
    return {r * std::cos(angle), y, r * std::sin(angle)};
}

// Uses the face's centroid as the outward direction, which works for faces of a convex shape
// around the origin. A face centred on the origin, such as the plane's, has a zero centroid and
// needs an explicit direction.
void AddConvexFace(Mesh& mesh, std::initializer_list<Vector3> points) {
    mesh.AddFace(points.begin(), static_cast<int>(points.size()),
                 Centroid(points.begin(), static_cast<int>(points.size())));
}

void BuildBox(Mesh& mesh) {
    const float h = 0.5f;
    AddConvexFace(mesh, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}});
    AddConvexFace(mesh, {{-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}});
    AddConvexFace(mesh, {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}});
    AddConvexFace(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}});
    AddConvexFace(mesh, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});
    AddConvexFace(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}});
}

void BuildSphere(Mesh& mesh) {
    auto point = [](int ring, int side) {
        const float polar = Mathf::PI * static_cast<float>(ring) / sphereRings;
        return OnCircle(static_cast<float>(side) / roundSides, 0.5f * std::sin(polar),
                        0.5f * std::cos(polar));
    };
    for (int ring = 0; ring < sphereRings; ++ring)
        for (int side = 0; side < roundSides; ++side) {
            const Vector3 a = point(ring, side), b = point(ring, side + 1);
            const Vector3 c = point(ring + 1, side + 1), d = point(ring + 1, side);
            // At the top pole a and b coincide, so a quad's first edge would be zero and leave no
            // normal; at the bottom pole c and d meet instead. Both pole rings therefore use
            // triangles.
            if (ring == 0)
                AddConvexFace(mesh, {a, c, d});
            else if (ring == sphereRings - 1)
                AddConvexFace(mesh, {a, b, c});
            else
                AddConvexFace(mesh, {a, b, c, d});
        }
}

void AddCap(Mesh& mesh, float r, float y, Vector3 outward) {
    // The ring stops at side 19, since side 20 would repeat the first point. AddFace fans the 20
    // points into 18 triangles.
    std::array<Vector3, roundSides> ring;
    for (int side = 0; side < roundSides; ++side)
        ring[static_cast<std::size_t>(side)] = OnCircle(static_cast<float>(side) / roundSides, r, y);
    mesh.AddFace(ring.data(), roundSides, outward);
}

void BuildCylinder(Mesh& mesh) {
    for (int side = 0; side < roundSides; ++side) {
        const float t0 = static_cast<float>(side) / roundSides,
                    t1 = static_cast<float>(side + 1) / roundSides;
        AddConvexFace(mesh, {OnCircle(t0, 0.5f, -1), OnCircle(t1, 0.5f, -1), OnCircle(t1, 0.5f, 1),
                             OnCircle(t0, 0.5f, 1)});
    }
    AddCap(mesh, 0.5f, 1, Vector3::up());
    AddCap(mesh, 0.5f, -1, Vector3::down());
}

void BuildCone(Mesh& mesh) {
    const Vector3 tip{0, 0.5f, 0};
    for (int side = 0; side < roundSides; ++side) {
        const float t0 = static_cast<float>(side) / roundSides,
                    t1 = static_cast<float>(side + 1) / roundSides;
        const Vector3 a = OnCircle(t0, 0.5f, -0.5f), b = OnCircle(t1, 0.5f, -0.5f);
        // Away from the axis: every side face's normal leans outward horizontally.
        const Vector3 points[] = {a, b, tip};
        mesh.AddFace(points, 3, {a.x + b.x, 0, a.z + b.z});
    }
    AddCap(mesh, 0.5f, -0.5f, Vector3::down());
}

void BuildPlane(Mesh& mesh) {
    const Vector3 points[] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh.AddFace(points, 4, Vector3::up());
}

void BuildQuad(Mesh& mesh) {
    const Vector3 points[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh.AddFace(points, 4, Vector3::back());
}

} // namespace

void Mesh::AddFace(const Vector3* points, int count, Vector3 outward) {
    // The first three points alone set the normal, so they must not lie on one line. For the
    // plane, the edges (10, 0, 0) and (10, 0, 10) cross to (0, -100, 0), which opposes up, so the
    // normal is negated.
    Vector3 normal = Vector3::Cross(points[1] - points[0], points[2] - points[0]).Normalized();
    const bool flip = Vector3::Dot(normal, outward) < 0;
    if (flip) normal = -normal;
    // Taken before the pushes, since earlier faces already fill the lower indices.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < count; ++i) {
        vertices.push_back(points[i]);
        normals.push_back(normal);
    }
    // Four points give the triangles 0, 1, 2 and 0, 2, 3; when flipped, 0, 2, 1 and 0, 3, 2, so
    // the winding follows the negated normal.
    for (int i = 1; i + 1 < count; ++i) {
        const auto b = first + static_cast<std::uint32_t>(i);
        triangles.push_back(first);
        triangles.push_back(flip ? b + 1 : b);
        triangles.push_back(flip ? b : b + 1);
    }
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        minCorner = maxCorner = Vector3::zero();
        radius = 0;
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    minCorner = maxCorner = vertices.front();
    radius = 0;
    for (Vector3 v : vertices) {
        minCorner = Vector3::Min(minCorner, v);
        maxCorner = Vector3::Max(maxCorner, v);
        radius = std::max(radius, v.Magnitude());
    }
}

Mesh Mesh::Build(PrimitiveMesh kind) {
    Mesh mesh;
    switch (kind) {
    case PrimitiveMesh::Box:
        BuildBox(mesh);
        break;
    case PrimitiveMesh::Sphere:
        BuildSphere(mesh);
        break;
    case PrimitiveMesh::Cylinder:
        BuildCylinder(mesh);
        break;
    case PrimitiveMesh::Cone:
        BuildCone(mesh);
        break;
    case PrimitiveMesh::Plane:
        BuildPlane(mesh);
        break;
    case PrimitiveMesh::Quad:
        BuildQuad(mesh);
        break;
    }
    mesh.RecalculateBounds();
    return mesh;
}

const Mesh& Mesh::Primitive(PrimitiveMesh kind) {
    // The entries must stand in the order of the enum's values, because the kind is used as the
    // index.
    static const std::array<Mesh, 6> meshes = {Build(PrimitiveMesh::Box),      Build(PrimitiveMesh::Sphere),
                                               Build(PrimitiveMesh::Cylinder), Build(PrimitiveMesh::Cone),
                                               Build(PrimitiveMesh::Plane),    Build(PrimitiveMesh::Quad)};
    const auto index = static_cast<std::size_t>(kind);
    // A negative kind converts to a huge index, so it falls back to the box like a value past the
    // end.
    return meshes[index < meshes.size() ? index : 0];
}

} // namespace engine
