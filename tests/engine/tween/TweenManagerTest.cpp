/*
 * Exercises the tween manager as a whole: allocation during updates, the text of its debug dump,
 * clearing between worlds and growth of its record pool. TweenManager::Get() returns one shared
 * manager, so each test builds a testing::World first and relies on that to begin with no live
 * tweens. Tweens are created through the Tween and Sequence factories and advance when the world
 * steps or UpdateTweens is called directly. Their getters and setters capture raw pointers or
 * references to locals, which must stay valid while the tweens run.
 */
#include "engine/tween/TweenManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

TEST(TweenManagerTest, UpdatingAThousandRunningTweensAllocatesNothing) {
    testing::World world;
    // Indices 0 to 999 belong to the loop's own tweens, and 1000 to 1199 to the second member of
    // each sequence (i = 998 gives 1000 + 199). The vector must not be resized, since tweens hold
    // pointers into it.
    std::vector<float> values(1200);
    Transform& mover = world.CreateObject("Mover")->transform();
    int completed = 0;
    auto floatTween = [&](std::size_t i, float duration) {
        float* v = &values[i];
        return Tween::Float(
            nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1, duration);
    };
    // The remainder by 5 picks the kind, 200 of each, and the remainder by 7 spreads durations
    // from 0.2 to 1.4 s, so tweens end in different frames while others still run.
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

    // Counting begins after set-up and the first step, so only updating, killing and refilling are
    // measured.
    testing::AllocationCounter::Start();
    for (int frame = 0; frame < 120; ++frame)
        TweenManager::Get().UpdateTweens();
    // Pooled records are reused without allocating once the peak has been reached.
    Tween::KillAll();
    // These 600 tweens and the 200 three-part sequences below make 1200, fewer than the 1402 set
    // up above, so the refill stays under the earlier peak.
    for (std::size_t i = 0; i < 600; ++i)
        floatTween(i, 0.5f).SetEase(Ease::OutBack).SetName("a name longer than the label buffer");
    for (std::size_t i = 600; i < 1000; i += 2)
        Sequence::Create().Append(floatTween(i, 0.25f)).Insert(0.1f, floatTween(i + 1, 0.4f)).SetName("pair");
    // The refill lasts 0.5 s at most (0.1 + 0.4 for a pair), which these frames have to cover for
    // the live count to reach 0.
    for (int frame = 0; frame < 40; ++frame)
        TweenManager::Get().UpdateTweens();
    // Stopped before the assertions so that anything they allocate is not counted.
    testing::AllocationCounter::Stop();

    EXPECT_EQ(testing::AllocationCounter::Count(), 0);
    // Three kinds count completions, 200 each, so passing 400 takes some from all three.
    EXPECT_GT(completed, 400) << "completions and discards were part of the run";
    EXPECT_EQ(TweenManager::Get().LiveCount(), 0u);
}

TEST(TweenManagerTest, DebugDumpListsLiveTweensWithMembersIndented) {
    testing::World world;
    SceneObject* barrel = world.CreateObject("Barrel");
    // Pausing before any step keeps the dump at 0.000 elapsed. The total of 0.080 s is the two
    // 0.04 s members added together.
    Sequence::Create()
        .Append(Tween::LocalMoveZ(barrel->transform(), 1, 0.04f).SetName("out"))
        .Append(Tween::LocalMoveZ(barrel->transform(), 0, 0.04f))
        .SetName("kickback")
        .Pause();
    Tween::DelayedCall(2, [] {}).SetName("show screen");
    const std::string dump = TweenManager::Get().DebugDump();
    // The sequence and the delayed call are the two counted; the sequence's members are listed but
    // not added to the total.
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
    // One step left v slightly above 0. Had the tween been completed on teardown, OnComplete would
    // have made it -1.
    EXPECT_GT(v, 0) << "dropped without callbacks";
}

TEST(TweenManagerTest, PoolGrowsOnlyPastItsPeak) {
    testing::World world;
    TweenManager& manager = TweenManager::Get();
    // Read at run time because earlier tests may already have grown the shared pool.
    const std::size_t capacity = manager.Capacity();
    float v = 0;
    for (int round = 0; round < 3; ++round) {
        // Fills the pool exactly. One step outlasts the 0.01 s tweens, so each round must find
        // every record free again.
        for (std::size_t i = 0; i < capacity; ++i)
            Tween::Float(
                nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1, 0.01f);
        world.Step();
        EXPECT_EQ(manager.LiveCount(), 0u);
        EXPECT_EQ(manager.Capacity(), capacity) << "round " << round;
    }
    // The <= creates one tween more than the pool holds, with no step in between to free any.
    for (std::size_t i = 0; i <= capacity; ++i)
        Tween::Float(
            nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1, 0.01f);
    EXPECT_GT(manager.Capacity(), capacity);
}

} // namespace
} // namespace engine
