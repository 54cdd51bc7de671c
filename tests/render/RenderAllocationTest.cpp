/*
 * Builds a scene with meshes, particles, a trail and canvas graphics, then counts allocations made
 * while the renderer draws it. The scene keeps changing between draws, so the check covers a
 * running game and not a still picture. Warm-up frames come first, measured frames follow, and the
 * renderer's own statistics finally confirm that the scene was really drawn.
 */
#include "RenderTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/Camera.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Text.h"
#include <algorithm>

using namespace engine;

namespace {

using RenderAllocationTest = rendertest::RenderTest;

TEST_F(RenderAllocationTest, DrawingARunningSceneAllocatesNothing) {
    SceneObject* cameraObject = world.CreateObject("Camera");
    cameraObject->transform().SetPosition({0, 2, -12});
    cameraObject->AddComponent<Camera>();
    world.CreateObject("Settings")->AddComponent<RenderSettings>();
    world.CreateObject("Sun")->AddComponent<Light>();
    for (int i = 0; i < 5; ++i) {
        SceneObject* shape = world.CreateObject("Shape");
        // Spreads the five shapes along x at -4, -2, 0, 2 and 4.
        shape->transform().SetPosition({static_cast<float>(i * 2 - 4), 0, 0});
        shape->AddComponent<MeshRenderer>().SetMesh(static_cast<PrimitiveMesh>(i));
    }
    world.CreateObject("Sparks")->AddComponent<ParticleSystem>().rateOverTime = 200;
    SceneObject* mover = world.CreateObject("Mover");
    mover->AddComponent<TrailRenderer>().minVertexDistance = 0;
    SceneObject* canvas = world.CreateObject("Canvas", nullptr, true);
    canvas->AddComponent<Canvas>();
    world.CreateObject("Image", canvas, true)->AddComponent<Image>();
    world.CreateObject("Text", canvas, true)->AddComponent<Text>().SetText("Coins 120");
    world.CreateObject("Label", canvas, true)
        ->AddComponent<RichLabel>()
        .SetText("<b>Level</b> <color=#FF0000>3</color>");

    auto frame = [&](int i) {
        // The position changes on every frame, cycling through x = 0 to 6, so the trail keeps
        // moving.
        mover->transform().SetPosition({static_cast<float>(i % 7), 1, 0});
        world.Step();
    };
    // Lets buffers and caches fill before counting starts; first-use allocations are not what this
    // test forbids.
    for (int i = 0; i < 30; ++i)
        frame(i);
    long worst = 0;
    for (int i = 30; i < 60; ++i) {
        // The world step stays outside the counted span, so only the explicit Render call below is
        // measured.
        frame(i);
        engine::testing::AllocationCounter::Start();
        renderer->Render();
        engine::testing::AllocationCounter::Stop();
        // Keeps the highest count of the 30 measured frames, so a single allocating frame fails
        // the test.
        worst = std::max(worst, engine::testing::AllocationCounter::Count());
    }
    EXPECT_EQ(worst, 0);
    // Without these checks an empty picture would pass with zero allocations. The three graphics
    // are the image, the text and the label.
    EXPECT_EQ(renderer->lastFrame().meshes, 5);
    EXPECT_GT(renderer->lastFrame().particles, 0);
    EXPECT_EQ(renderer->lastFrame().graphics, 3);
}

} // namespace
