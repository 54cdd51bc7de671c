// Replaces the global allocation functions of this test program with counting ones. They count only
// while `counting` is set, so every other test in the program is unaffected.
#include "RenderTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Text.h"
#include <cstdlib>
#include <new>

// The replacements pair malloc with free on purpose; g++ cannot see that they match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
bool counting = false;
long allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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
        mover->transform().SetPosition({static_cast<float>(i % 7), 1, 0});
        world.Step();
    };
    for (int i = 0; i < 30; ++i)
        frame(i);
    long worst = 0;
    for (int i = 30; i < 60; ++i) {
        frame(i);
        allocations = 0;
        counting = true;
        renderer->Render();
        counting = false;
        worst = std::max(worst, allocations);
    }
    EXPECT_EQ(worst, 0);
    EXPECT_EQ(renderer->lastFrame().meshes, 5);
    EXPECT_GT(renderer->lastFrame().particles, 0);
    EXPECT_EQ(renderer->lastFrame().graphics, 3);
}

} // namespace
