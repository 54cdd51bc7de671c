#include "engine/tween/TweenManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

// Allocation counting. This test program already replaces the global operator new (the core's
// allocation test), and a program can hold only one replacement, so this file counts one level lower:
// it interposes malloc, calloc and realloc, forwarding to the C library's own entry points. Every
// operator new ends in malloc, so nothing is missed. It counts only while `counting` is set.
// Sanitizer runtimes own malloc themselves; there the count is not available and the test skips.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TWEEN_TEST_COUNTS_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TWEEN_TEST_COUNTS_MALLOC 0
#endif
#endif
#if !defined(TWEEN_TEST_COUNTS_MALLOC) && defined(__GLIBC__)
#define TWEEN_TEST_COUNTS_MALLOC 1
#endif
#ifndef TWEEN_TEST_COUNTS_MALLOC
#define TWEEN_TEST_COUNTS_MALLOC 0
#endif

namespace {
bool counting = false;
long allocations = 0;
} // namespace

#if TWEEN_TEST_COUNTS_MALLOC
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) noexcept {
    if (counting) ++allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    if (counting) ++allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    if (counting) ++allocations;
    return __libc_realloc(p, size);
}
}
#endif

namespace engine {
namespace {

TEST(TweenManagerTest, UpdatingAThousandRunningTweensAllocatesNothing) {
    if (!TWEEN_TEST_COUNTS_MALLOC) GTEST_SKIP() << "allocation counting needs the C library's malloc";
    counting = true;
    void* volatile probe = std::malloc(16);
    counting = false;
    std::free(probe);
    ASSERT_EQ(allocations, 1) << "the counting malloc is in use";

    testing::World world;
    std::vector<float> values(1200);
    Transform& mover = world.CreateObject("Mover")->transform();
    int completed = 0;
    auto floatTween = [&](std::size_t i, float duration) {
        float* v = &values[i];
        return Tween::Float(
            nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1, duration);
    };
    for (std::size_t i = 0; i < 1000; ++i) {
        const float duration = 0.2f + static_cast<float>(i % 7) * 0.2f;
        switch (i % 5) {
        case 0:
            floatTween(i, duration).OnComplete([&completed] { ++completed; });
            break;
        case 1:
            floatTween(i, duration).SetLoops(-1, LoopType::Yoyo);
            break;
        case 2:
            floatTween(i, duration).SetDelay(0.3f).SetLoops(3, LoopType::Incremental);
            break;
        case 3:
            Sequence::Create()
                .Append(floatTween(i, duration))
                .Insert(0.1f, floatTween(1000 + i / 5, 0.2f))
                .AppendCallback([&completed] { ++completed; });
            break;
        default:
            Tween::DelayedCall(duration, [&completed] { ++completed; });
            break;
        }
    }
    Tween::LocalMoveZ(mover, 3, 1).SetLoops(-1, LoopType::Yoyo);
    Tween::LocalRotate(mover, Vector3(0, 0, -360), 0.5f, RotateMode::FastBeyond360).SetLoops(-1);
    world.Step(); // every tween has started

    counting = true;
    allocations = 0;
    for (int frame = 0; frame < 120; ++frame)
        TweenManager::Get().UpdateTweens();
    // Pooled records are reused without allocating once the peak has been reached.
    Tween::KillAll();
    for (std::size_t i = 0; i < 600; ++i)
        floatTween(i, 0.5f).SetEase(Ease::OutBack).SetName("a name longer than the label buffer");
    for (std::size_t i = 600; i < 1000; i += 2)
        Sequence::Create().Append(floatTween(i, 0.25f)).Insert(0.1f, floatTween(i + 1, 0.4f)).SetName("pair");
    for (int frame = 0; frame < 40; ++frame)
        TweenManager::Get().UpdateTweens();
    counting = false;

    EXPECT_EQ(allocations, 0);
    EXPECT_GT(completed, 400) << "completions and discards were part of the run";
    EXPECT_EQ(TweenManager::Get().LiveCount(), 0u);
}

TEST(TweenManagerTest, DebugDumpListsLiveTweensWithMembersIndented) {
    testing::World world;
    SceneObject* barrel = world.CreateObject("Barrel");
    Sequence::Create()
        .Append(Tween::LocalMoveZ(barrel->transform(), 1, 0.04f).SetName("out"))
        .Append(Tween::LocalMoveZ(barrel->transform(), 0, 0.04f))
        .SetName("kickback")
        .Pause();
    Tween::DelayedCall(2, [] {}).SetName("show screen");
    const std::string dump = TweenManager::Get().DebugDump();
    EXPECT_NE(dump.find("tweens: 2 live"), std::string::npos) << dump;
    EXPECT_NE(dump.find("sequence paused 0.000/0.080 s \"kickback\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\n    #"), std::string::npos) << "members are indented\n" << dump;
    EXPECT_NE(dump.find("\"out\" target 'Barrel'"), std::string::npos) << dump;
    EXPECT_NE(dump.find("call waiting 0.000/2.000 s \"show screen\""), std::string::npos) << dump;
}

TEST(TweenManagerTest, AFreshWorldStartsWithoutTweens) {
    float v = 0;
    {
        testing::World world;
        Tween::Float(
            nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1, 10)
            .OnComplete([&v] { v = -1; });
        world.Step();
        EXPECT_EQ(TweenManager::Get().LiveCount(), 1u);
    }
    testing::World world;
    EXPECT_EQ(TweenManager::Get().LiveCount(), 0u);
    world.Step(10);
    EXPECT_GT(v, 0) << "dropped without callbacks";
}

TEST(TweenManagerTest, PoolGrowsOnlyPastItsPeak) {
    testing::World world;
    TweenManager& manager = TweenManager::Get();
    const std::size_t capacity = manager.Capacity();
    float v = 0;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < capacity; ++i)
            Tween::Float(
                nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1, 0.01f);
        world.Step();
        EXPECT_EQ(manager.LiveCount(), 0u);
        EXPECT_EQ(manager.Capacity(), capacity) << "round " << round;
    }
    for (std::size_t i = 0; i <= capacity; ++i)
        Tween::Float(
            nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1, 0.01f);
    EXPECT_GT(manager.Capacity(), capacity);
}

} // namespace
} // namespace engine
