/*
 * Checks generated meshes as flat-shaded triangle lists. A table holds each primitive's expected
 * counts, and one parameterised test walks the triangles of each shape for index range, unit
 * normals, winding and, on closed shapes, outward facing. Separate tests pin which way the open
 * shapes face, the sizes, and how AddFace fits the winding to the normal it is given.
 */
#include "engine/graphics/Mesh.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct PrimitiveCase {
    PrimitiveMesh kind;
    const char* name;
    // Corners are not shared between faces. A cylinder has 20 side quads of 4 corners and two caps
    // of 20, so 80 + 40 = 120.
    int vertices;
    // A face of n corners is cut into n - 2 triangles, so a 20-corner cap gives 18 and the
    // cylinder 40 + 36 = 76.
    int triangles;
    // False for a single flat face, which has no inside to test against.
    bool closed;
};

// 20 sides and 10 rings; every face has its own vertices.
const PrimitiveCase primitiveCases[] = {
    {PrimitiveMesh::Box, "Box", 24, 12, true},
    {PrimitiveMesh::Sphere, "Sphere", 2 * 20 * 3 + 8 * 20 * 4, 2 * 20 + 8 * 20 * 2, true},
    {PrimitiveMesh::Cylinder, "Cylinder", 20 * 4 + 2 * 20, 20 * 2 + 2 * 18, true},
    {PrimitiveMesh::Cone, "Cone", 20 * 3 + 20, 20 + 18, true},
    {PrimitiveMesh::Plane, "Plane", 4, 2, false},
    {PrimitiveMesh::Quad, "Quad", 4, 2, false},
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, CountsWindingAndOutwardNormals) {
    const PrimitiveCase& c = GetParam();
    const Mesh& mesh = Mesh::Primitive(c.kind);
    ASSERT_EQ(mesh.vertexCount(), c.vertices);
    ASSERT_EQ(mesh.triangleCount(), c.triangles);
    // The loop reads normals with vertex indices, so the two arrays must have one length first.
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const std::uint32_t ia = mesh.triangles[t], ib = mesh.triangles[t + 1], ic = mesh.triangles[t + 2];
        // Stops the test before a bad index could read past the end of the arrays.
        ASSERT_LT(std::max({ia, ib, ic}), mesh.vertices.size());
        const Vector3 a = mesh.vertices[ia], b = mesh.vertices[ib], c3 = mesh.vertices[ic];
        const Vector3 n = mesh.normals[ia];
        EXPECT_NEAR(n.Magnitude(), 1, 1e-5f);
        // Flat: the three corners carry the same face normal, and the winding agrees with it.
        EXPECT_EQ(mesh.normals[ib], n);
        EXPECT_EQ(mesh.normals[ic], n);
        // The cross product of two edges gives the side the winding faces. Requiring more than 0
        // also rejects triangles without area, whose cross product is zero.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c3 - a), n), 0) << "triangle " << t / 3;
        // On a flat shape each offset from the face has a dot product of 0 with the normal, so the
        // check below would pass whichever way it faced.
        if (!c.closed) continue;
        // The shapes are convex, so an outward normal has the whole mesh behind its face.
        for (Vector3 v : mesh.vertices)
            ASSERT_LE(Vector3::Dot(v - a, n), 1e-4f) << "triangle " << t / 3 << " faces inward";
    }
}

// The table's name becomes the end of the test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveMeshTest, ::testing::ValuesIn(primitiveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, OpenShapesFaceTheirDocumentedSideAndBoundsFitTheSizes) {
    EXPECT_EQ(Mesh::Primitive(PrimitiveMesh::Plane).normals[0], Vector3::up());
    EXPECT_EQ(Mesh::Primitive(PrimitiveMesh::Quad).normals[0], Vector3::back());

    const Mesh& box = Mesh::Primitive(PrimitiveMesh::Box);
    EXPECT_EQ(box.boundsMin(), Vector3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(box.boundsMax(), Vector3(0.5f, 0.5f, 0.5f));
    const Mesh& cylinder = Mesh::Primitive(PrimitiveMesh::Cylinder);
    EXPECT_NEAR(cylinder.boundsMin().y, -1, 1e-6f);
    EXPECT_NEAR(cylinder.boundsMax().y, 1, 1e-6f);
    EXPECT_NEAR(cylinder.boundsMax().x, 0.5f, 1e-6f);
    const Mesh& sphere = Mesh::Primitive(PrimitiveMesh::Sphere);
    EXPECT_NEAR(sphere.boundingRadius(), 0.5f, 1e-5f);
    const Mesh& plane = Mesh::Primitive(PrimitiveMesh::Plane);
    EXPECT_EQ(plane.boundsMax(), Vector3(5, 0, 5));
}

TEST(MeshTest, AddFaceWindsTowardTheOutwardSideWhateverTheOrderGiven) {
    Mesh mesh;
    // One corner order is used for two opposite normals, so at most one of the faces can keep it
    // and the other must be reversed.
    const Vector3 clockwise[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    mesh.AddFace(clockwise, 4, Vector3::forward());
    mesh.AddFace(clockwise, 4, Vector3::back());
    ASSERT_EQ(mesh.triangleCount(), 4);
    EXPECT_EQ(mesh.normals[0], Vector3::forward());
    // The first quad owns vertices 0 to 3, so index 4 is the first corner of the second.
    EXPECT_EQ(mesh.normals[4], Vector3::back());
    for (int t = 0; t < 4; ++t) {
        const auto i = static_cast<std::size_t>(t) * 3;
        const Vector3 a = mesh.vertices[mesh.triangles[i]], b = mesh.vertices[mesh.triangles[i + 1]],
                      c = mesh.vertices[mesh.triangles[i + 2]];
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), mesh.normals[mesh.triangles[i]]), 0);
    }
}

} // namespace
