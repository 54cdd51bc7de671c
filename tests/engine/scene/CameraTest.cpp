/*
 * Checks the camera's conversions between world, viewport and screen space, its matrices and rays,
 * and the choice of the main camera. The fixture fixes the screen at 1000 by 500 and creates
 * cameras as objects in its own world. Simple positions are compared with numbers worked out by
 * hand, while a turned camera with an offset pixel rectangle is checked by going to the screen and
 * back.
 */
#include "engine/scene/Camera.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testing/World.h"
#include "engine/ui/Screen.h"
#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is shared static state. It gives the aspect of 2 and the pixel numbers in
    // the first test.
    CameraTest() { Screen::SetSize(1000, 500); }

    Camera& MakeCamera(const std::string& name, Vector3 position = {}, Vector3 euler = {}) {
        SceneObject* object = world.CreateObject(name);
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }

    engine::testing::World world;
};

TEST_F(CameraTest, KnownProjectionsOfAnUnturnedCamera) {
    Camera& camera = MakeCamera("Camera");
    camera.fieldOfView = 90;
    EXPECT_FLOAT_EQ(camera.aspect(), 2);
    // At distance 10 a 90° view is 20 units tall and 40 wide.
    ExpectNear(camera.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    ExpectNear(camera.WorldToViewportPoint({20, 10, 10}), {1, 1, 10});
    ExpectNear(camera.WorldToScreenPoint({-20, -10, 10}), {0, 0, 10});
    // The point lies halfway from the centre to the top right corner, so its viewport position is
    // (0.75, 0.75), and 0.75·1000 = 750, 0.75·500 = 375.
    ExpectNear(camera.WorldToScreenPoint({10, 5, 10}), {750, 375, 10});
    ExpectNear(camera.ScreenToWorldPoint({750, 375, 10}), {10, 5, 10});
    ExpectNear(camera.ViewportToScreenPoint({0.25f, 0.5f, 3}), {250, 250, 3});
    ExpectNear(camera.ScreenToViewportPoint({250, 250, 3}), {0.25f, 0.5f, 3});

    // The matrices agree with the point functions.
    const Vector3 p{3, -4, 25};
    // Dividing by w gives coordinates from -1 to 1, which half-and-half scaling maps to the
    // viewport's 0 to 1. The w itself is the depth in front of the camera, here simply p.z = 25.
    const Vector4 clip =
        camera.projectionMatrix() * ToVector4(camera.worldToCameraMatrix().MultiplyPoint3x4(p), 1);
    const Vector3 viewport = camera.WorldToViewportPoint(p);
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);
    EXPECT_NEAR(clip.w, 25, 1e-4f);
}

TEST_F(CameraTest, WorldScreenWorldRoundTrips) {
    Camera& camera = MakeCamera("Camera", {5, 8, -30}, {20, -35, 10});
    camera.fieldOfView = 55;
    // The rectangle does not start at the origin, so a conversion that forgets its offset fails.
    // The aspect comes from it too: 600/400, not the screen's 2.
    camera.SetPixelRect({100, 50, 600, 400});
    EXPECT_NEAR(camera.aspect(), 1.5f, 1e-6f);
    const Vector3 points[] = {{0, 0, 0}, {5, 8, -20}, {-40, 12, 60}, {100, -50, 300}};
    for (Vector3 p : points) {
        const Vector3 screen = camera.WorldToScreenPoint(p);
        ExpectNear(camera.ScreenToWorldPoint(screen), p, 5e-3f);
        // z is the distance along the camera's forward axis.
        EXPECT_NEAR(screen.z, Vector3::Dot(p - camera.transform().position(), camera.transform().forward()),
                    1e-3f);
        // The ray through the screen point passes through the world point.
        const Ray ray = camera.ScreenPointToRay(screen);
        // Projecting p onto the ray gives the point of the ray nearest to p, which equals p just
        // when the ray passes through it. The formula needs a direction of length one.
        const Vector3 along = ray.GetPoint(Vector3::Dot(p - ray.origin, ray.direction));
        ExpectNear(along, p, 5e-3f);
    }
    // The ray starts on the near plane.
    const Ray centre = camera.ScreenPointToRay({400, 250, 0});
    EXPECT_NEAR(Vector3::Dot(centre.origin - camera.transform().position(), camera.transform().forward()),
                camera.nearClipPlane, 1e-4f);
    ExpectNear(centre.direction, camera.transform().forward(), 1e-4f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("First");
    Camera& tagged = MakeCamera("Tagged");
    // With no tag in play, the camera created first is used.
    EXPECT_EQ(Camera::main(), &first);
    tagged.sceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // A disabled camera loses its claim even though it keeps the tag, and a camera on an inactive
    // object does not count either.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    first.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
