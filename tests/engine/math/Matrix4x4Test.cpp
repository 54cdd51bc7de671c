/*
 * Checks matrices mostly by what they do to points, with a few looks at raw elements to pin the
 * storage layout. Each factory's result goes through the multiply functions and is compared with
 * the same transform worked out from vectors and quaternions, or with known corners of clip space.
 * Matrix inverses are compared element by element with a tolerance, because rounding builds up
 * across a product.
 */
#include "engine/math/Matrix4x4.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

// The row and column streamed into the message tell which of the sixteen comparisons failed.
void ExpectNearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual(row, column), expected(row, column), tolerance)
                << "(" << row << ", " << column << ")";
}

TEST(Matrix4x4Test, StoresColumnMajorWithTranslationLast) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // Flat index is column * 4 + row, so element (0, 3) is data()[12].
    EXPECT_EQ(t.data()[12], 1.0f);
    EXPECT_EQ(t.data()[13], 2.0f);
    EXPECT_EQ(t.data()[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t.Transpose()(3, 0), 1.0f);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity());
}

TEST(Matrix4x4Test, TRSScalesThenRotatesThenTranslates) {
    Vector3 position(5, -1, 2);
    Quaternion rotation = Quaternion::Euler(20, 130, -45);
    Vector3 scale(2, 0.5f, 3);
    Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    Vector3 p(1, 2, -3);
    // Scaling comes first and gives (2, 1, -9); rotation and then translation follow.
    Vector3 expected = position + rotation * Vector3::Scale(scale, p);
    EXPECT_EQ(m.MultiplyPoint3x4(p), expected);
    EXPECT_EQ(m.MultiplyPoint(p), expected);
    // A vector is a direction, so the translation must not show up in the result.
    EXPECT_EQ(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
    EXPECT_EQ(m.GetRotation(), rotation);
    // Products compose right to left, like the transforms they stand for.
    Matrix4x4 other = Matrix4x4::TRS({0, 3, 0}, Quaternion::Euler(0, 0, 90), Vector3::one());
    EXPECT_EQ((other * m).MultiplyPoint(p), other.MultiplyPoint(m.MultiplyPoint(p)));
}

TEST(Matrix4x4Test, InverseUndoesTransformsAndProjections) {
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS({5, -1, 2}, Quaternion::Euler(20, 130, -45), {2, 0.5f, 3}),
        Matrix4x4::Perspective(60, 9.0f / 16.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-10, 30, -5, 5, 0, 100),
    };
    for (const Matrix4x4& m : matrices) {
        ExpectNearMatrix(m * m.Inverse(), Matrix4x4::identity(), 1e-4f);
        Vector3 p(0.5f, -2, 7);
        // With the perspective matrix, p has w = 7, so the round trip works because MultiplyPoint
        // divides by w both ways.
        EXPECT_EQ(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    }
    Matrix4x4 inPlace = matrices[0];
    // Source and destination are the same object, so no element may be overwritten while it is
    // still needed.
    ASSERT_TRUE(inPlace.TryInverse(inPlace));
    ExpectNearMatrix(inPlace, matrices[0].Inverse(), 1e-6f);
}

TEST(Matrix4x4Test, SingularMatrixHasNoInverse) {
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    Matrix4x4 untouched = Matrix4x4::Translate({1, 1, 1});
    // On failure the output argument keeps its old value, while Inverse() signals the same failure
    // with a zero matrix.
    EXPECT_FALSE(flat.TryInverse(untouched));
    EXPECT_EQ(untouched, Matrix4x4::Translate({1, 1, 1}));
    EXPECT_EQ(flat.Inverse(), Matrix4x4::zero());
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f);
}

TEST(Matrix4x4Test, PerspectiveLooksAlongPlusZIntoGLClipSpace) {
    float fov = 60, aspect = 0.5f, zNear = 0.5f, zFar = 200;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, zNear}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, zFar}).z, 1.0f, 1e-5f);
    float depth = 10;
    // fov is the full vertical angle: at depth 10 the half height is 10 * tan(30°), about 5.77,
    // and aspect 0.5 halves that for x.
    float halfHeight = depth * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    Vector3 corner = p.MultiplyPoint({halfHeight * aspect, halfHeight, depth});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    // w of a point is its view depth.
    EXPECT_FLOAT_EQ((p * Vector4(1, 2, depth, 1)).w, depth);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxOntoTheClipCube) {
    Matrix4x4 o = Matrix4x4::Ortho(0, 1080, 0, 1920, -100, 100);
    // The near bound maps to z = -1 and the far bound to +1, so z keeps its direction.
    EXPECT_EQ(o.MultiplyPoint({0, 0, -100}), Vector3(-1, -1, -1));
    EXPECT_EQ(o.MultiplyPoint({1080, 1920, 100}), Vector3(1, 1, 1));
    EXPECT_EQ(o.MultiplyPoint({540, 960, 0}), Vector3(0, 0, 0));
}

} // namespace
} // namespace engine
