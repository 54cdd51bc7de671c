/*
 * Checks single tweens from creation to discard: easing, delay, loops, pausing, killing, time
 * scale, targets and handles. A test creates tweens, advances the fixture's world by a number of
 * frames, then reads the animated variable, the callback counter or the handle. Steps of an eighth
 * of a second make the expected values simple fractions of the duration. Settings are chained on
 * the handle before the first step unless a test is about changing them later, because the start
 * value is read only when the tween starts moving.
 */
#include "engine/tween/Tween.h"
#include "TweenTestSupport.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include <cmath>

namespace engine {
namespace {

using namespace tween_test;

class TweenTest : public TweenFixture {
protected:
    // Animated through a pointer to this member. Each test gets a new fixture, so it starts at 0.
    float value = 0;
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndUnsetMeansDefault) {
    struct Case {
        Ease ease;
        // Separates never calling SetEase from passing Ease::Unset; both must give the default
        // curve.
        bool set;
        float atHalf;
    };
    const Case cases[] = {
        {Ease::OutQuad, false, 0.75f},
        {Ease::Unset, true, 0.75f},
        {Ease::Linear, true, 0.5f},
        {Ease::InQuad, true, 0.25f},
        {Ease::OutBack, true, EvaluateEase(Ease::OutBack, 0.5f)},
    };
    float values[std::size(cases)] = {};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Tween t = FloatTween(values[i], 1, 1);
        if (cases[i].set) t.SetEase(cases[i].ease);
    }
    // Four eighths are half of the 1 s duration. OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad 0.5
    // * 0.5 = 0.25.
    world.Step(4, kEighth);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FLOAT_EQ(values[i], cases[i].atHalf) << EaseName(cases[i].ease);
}

TEST_F(TweenTest, StartValueIsCapturedWhenTheDelayEnds) {
    Tween t = FloatTween(value, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    world.Step(2, kEighth);
    EXPECT_EQ(value, 0) << "nothing moves during the delay";
    EXPECT_TRUE(t.IsPlaying());
    // Changed 0.25 s into the 0.5 s delay. The tween must start from 4, not from the 0 it had when
    // created, so half way it reads 4 + (10 - 4) * 0.5 = 7.
    value = 4;
    world.Step(2, kEighth);
    EXPECT_EQ(value, 4);
    world.Step(4, kEighth);
    EXPECT_FLOAT_EQ(value, 7);
    world.Step(4, kEighth);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompletesOnTimeExactlyOnTargetThenIsDiscarded) {
    Tween t = FloatTween(value, 0.3f, 1).OnComplete([this] { ++calls; });
    // Set after creation but before the first step, so the tween runs down from 1.1 to 0.3.
    value = 1.1f;
    const int frames = FramesUntil([&] { return !t.IsActive(); });
    // One frame of slack allows for rounding when 1/60 s steps are added up to 1 s.
    EXPECT_NEAR(frames, 60, 1);
    // Compared exactly: the last frame has to give the target itself, not a sum that rounding
    // leaves just beside it.
    EXPECT_EQ(value, 0.3f);
    EXPECT_EQ(calls, 1);
    world.Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TweenManager::Get().LiveCount(), 0u);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysUntilKilled) {
    Tween t = FloatTween(value, 1, 0.5f).SetAutoKill(false).OnComplete([this] { ++calls; });
    world.Step(40);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(calls, 1);
    // Play resumes a paused tween but does not rewind a finished one, so OnComplete must not fire
    // a second time.
    t.Play();
    world.Step(10);
    EXPECT_EQ(calls, 1) << "a completed tween needs Restart";
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallbacksUnlessAskedToComplete) {
    float other = 0;
    Tween quiet = FloatTween(value, 1, 1).SetEase(Ease::Linear).OnComplete([this] { ++calls; });
    // Adding 10 instead of 1 lets the total tell which of the two callbacks ran.
    Tween completed = FloatTween(other, 1, 1).OnComplete([this] { calls += 10; });
    world.Step(4, kEighth);
    quiet.Kill();
    // Completing on kill jumps to the end value and runs OnComplete before the handle goes dead;
    // the plain kill above leaves its value at 0.5.
    completed.Kill(true);
    EXPECT_FALSE(quiet.IsActive());
    EXPECT_FALSE(completed.IsActive());
    EXPECT_EQ(other, 1);
    EXPECT_EQ(calls, 10);
    world.Step(8, kEighth);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(calls, 10);
}

TEST_F(TweenTest, RestartJumpsBackAndWaitsForTheDelayAgain) {
    Tween t =
        FloatTween(value, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete([this] { ++calls; });
    // Half a second is 0.25 s of delay plus 0.25 s of the 0.5 s tween, so the value is half way.
    world.Step(4, kEighth);
    EXPECT_EQ(value, 0.5f);
    t.Restart();
    EXPECT_EQ(value, 0) << "back at the start value at once";
    world.Step(2, kEighth);
    EXPECT_EQ(value, 0) << "the delay runs again";
    world.Step(2, kEighth);
    EXPECT_EQ(value, 0.5f);
    world.Step(2, kEighth);
    EXPECT_EQ(value, 1);
    // Only the second pass reached the end, so the callback has run once.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsActive());
    t.Restart();
    EXPECT_EQ(value, 1) << "a discarded tween cannot be restarted";
}

// Samples each loop type a quarter into both loops and at the end. At 1.25 s Yoyo runs back from 1
// (1 - 0.25 = 0.75), while Incremental goes on from where the first loop ended (1 + 0.25 = 1.25).
TEST_F(TweenTest, LoopTypesPlayEachLoopAsNamed) {
    struct Case {
        LoopType type;
        float firstLoop;  // at 0.25 s
        float secondLoop; // at 1.25 s
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 0.25f, 1},
        {LoopType::Yoyo, 0.25f, 0.75f, 0},
        {LoopType::Incremental, 0.25f, 1.25f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Reset before the first step, because the previous case left its end value here and the
        // new tween will read it as its start.
        value = 0;
        Tween t = FloatTween(value, 1, 1).SetEase(Ease::Linear).SetLoops(2, c.type);
        EXPECT_EQ(t.FullDuration(), 2);
        world.Step(2, kEighth);
        EXPECT_FLOAT_EQ(value, c.firstLoop);
        world.Step(8, kEighth);
        EXPECT_FLOAT_EQ(value, c.secondLoop);
        world.Step(6, kEighth);
        EXPECT_FLOAT_EQ(value, c.end);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, ChangesToARunningLoopTakeEffectOnTheNextFrame) {
    // A Linear tween from 0 to 1 over 1 s, changed after `before` eighths, read `after` eighths later.
    struct Case {
        const char* change;
        int loops;
        LoopType type;
        int before;
        void (*apply)(Tween&);
        int after;
        float expected;
    };
    const Case cases[] = {
        // 2.5 s in: loop 2. A delay of 1 s puts it back in loop 1, which plays backwards.
        {"a longer delay", -1, LoopType::Yoyo, 20, [](Tween& t) { t.SetDelay(1); }, 1, 1 - 0.625f},
        // In loop 3; Restart plays the first loop from its start.
        {"a restart", -1, LoopType::Restart, 26, [](Tween& t) { t.Restart(); }, 1, 0.125f},
        // 1.5 s in: loop 1, backwards as a yoyo, forwards as a restart loop.
        {"another loop type", -1, LoopType::Yoyo, 12, [](Tween& t) { t.SetLoops(-1, LoopType::Restart); }, 1,
         0.625f},
        // A single loop given more before its end goes on into the second.
        {"more loops", 1, LoopType::Restart, 6, [](Tween& t) { t.SetLoops(3, LoopType::Yoyo); }, 4, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        value = 0;
        Tween t = FloatTween(value, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        world.Step(c.before, kEighth);
        c.apply(t);
        world.Step(c.after, kEighth);
        EXPECT_EQ(value, c.expected);
        // Endless cases would otherwise keep writing to the shared value during the next case.
        t.Kill();
    }
}

TEST_F(TweenTest, EndlessYoyoPulsesForeverAndCannotBeCompleted) {
    value = 1;
    Tween t = FloatTween(value, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([this] { ++calls; });
    // A loop count of -1 has no end, so the full duration is infinite.
    EXPECT_TRUE(std::isinf(t.FullDuration()));
    world.Step(6, kEighth);
    // Half way back: the ease runs backwards in time, OutQuad(0.5) from the top.
    EXPECT_FLOAT_EQ(value, 1 + 0.1f * 0.75f);
    // Both start outside the range on the wrong side, so the first sample replaces them.
    float low = 2, high = 0;
    for (int i = 0; i < 600; ++i) {
        world.Step();
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, 1.0f);
    EXPECT_LE(high, 1.1f);
    // Frames need not land exactly on a turning point, hence the tolerance here; the bounds above
    // are strict.
    EXPECT_NEAR(low, 1.0f, 1e-3f);
    EXPECT_NEAR(high, 1.1f, 1e-3f);
    // An endless tween has no final value to jump to, so Complete leaves it playing and fires
    // nothing.
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(calls, 0);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

// With game time stopped, progress has to come from unscaled time. SetUpdate(true) selects that
// for a tween, and DelayedCall uses it unless its last argument is false.
TEST_F(TweenTest, TimeScaleZeroStopsGameTimeTweensButNotUnscaledOnesOrDelayedCalls) {
    Time::SetTimeScale(0);
    float unscaled = 0;
    int scaledCalls = 0;
    FloatTween(value, 1, 0.5f);
    FloatTween(unscaled, 1, 0.5f).SetUpdate(true);
    Tween call = Tween::DelayedCall(0.5f, [this] { ++calls; });
    Tween::DelayedCall(
        0.5f, [&scaledCalls] { ++scaledCalls; }, false);
    const int frames = FramesUntil([&] { return calls > 0; });
    // Half a second at 1/60 s a frame is 30 frames, even with the time scale at 0.
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_FALSE(call.IsActive());
    world.Step(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsQuietly) {
    SceneObject* obj = world.CreateObject("Mover");
    int writes = 0;
    // The getter and setter never touch obj; it is passed only as the target, so its destruction
    // alone has to end this tween.
    Tween generic = Tween::Float(
                        obj, [] { return 0.0f; }, [&writes](float) { ++writes; }, 1, 1)
                        .OnComplete([this] { ++calls; });
    Tween move = Tween::LocalMove(obj->transform(), Vector3(0, 0, 10), 1).OnComplete([this] { ++calls; });
    world.Step(10);
    // One write per frame, which gives the baseline for seeing that none follow.
    EXPECT_EQ(writes, 10);
    Destroy(obj);
    world.Step(120);
    EXPECT_EQ(writes, 10) << "no writes once the target is destroyed";
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(generic.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(TweenManager::Get().LiveCount(), 0u);
}

TEST_F(TweenTest, TransformHelpersDriveTheirValues) {
    SceneObject* obj = world.CreateObject("Craft");
    Transform& t = obj->transform();
    t.SetLocalPosition({1, 2, 3});
    Tween::LocalMoveZ(t, 5, 0.5f);
    // Delayed until the Z move is over. Each helper may write only its own axis, or the 5 reached
    // on Z would be lost.
    Tween::LocalMoveX(t, -1, 0.5f).SetDelay(0.5f);
    Tween::Scale(t, Vector3(2, 2, 2), 0.5f);
    world.Step(4, kEighth);
    EXPECT_EQ(t.localPosition(), Vector3(1, 2, 5));
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
    world.Step(4, kEighth);
    EXPECT_EQ(t.localPosition(), Vector3(-1, 2, 5));

    SceneObject* child = world.CreateObject("Camera", obj);
    // Move works in world space. With the parent at (-1, 2, 5) and scaled by 2, the child's local
    // position has to end at (5.5, -1, -2.5) to stand at (10, 0, 0).
    Tween::Move(child->transform(), Vector3(10, 0, 0), 0.5f);
    world.Step(4, kEighth);
    EXPECT_EQ(child->transform().position(), Vector3(10, 0, 0));
    Tween::LocalMove(t, Vector3::zero(), 0.5f);
    world.Step(4, kEighth);
    EXPECT_EQ(t.localPosition(), Vector3::zero());
}

TEST_F(TweenTest, LocalRotateBeyond360TurnsTheFullDifference) {
    Transform& beyond = world.CreateObject("Beyond")->transform();
    Transform& fastFull = world.CreateObject("FastFull")->transform();
    Transform& fast = world.CreateObject("Fast")->transform();
    Tween::LocalRotate(beyond, Vector3(0, 0, -360), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // The default mode takes the shortest way, and -360 is the same orientation as the start, so
    // this object must not turn at all.
    Tween::LocalRotate(fastFull, Vector3(0, 0, -360), 1).SetEase(Ease::Linear);
    Tween::LocalRotate(fast, Vector3(0, 0, 270), 1).SetEase(Ease::Linear);
    struct Sample {
        int frames;
        float beyondZ, fastZ;
    };
    // One clockwise turn in quarters; the short way from 0 to 270 is −90.
    const Sample samples[] = {{2, -90, -22.5f}, {2, -180, -45}, {2, -270, -67.5f}, {2, -360, -90}};
    // Orientations are compared by the angle between them, since different Euler angles can
    // describe the same one. The quarter points show the direction: half way, -180 and 180 look
    // alike.
    for (const Sample& s : samples) {
        world.Step(s.frames, kEighth);
        EXPECT_LT(Quaternion::Angle(beyond.localRotation(), Quaternion::Euler(0, 0, s.beyondZ)), 0.01f);
        EXPECT_LT(Quaternion::Angle(fastFull.localRotation(), Quaternion::identity()), 0.01f);
        EXPECT_LT(Quaternion::Angle(fast.localRotation(), Quaternion::Euler(0, 0, s.fastZ)), 0.01f);
    }
}

TEST_F(TweenTest, KillAllAndKillByTarget) {
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    Tween onA = Tween::LocalMoveX(a->transform(), 1, 1).OnComplete([this] { ++calls; });
    Tween onB = Tween::LocalMoveX(b->transform(), 1, 1).OnComplete([this] { ++calls; });
    Tween plain = FloatTween(value, 1, 1).OnComplete([this] { ++calls; });
    // The sequence's target is the object, while LocalMoveX targets the transform. The two kills
    // by target below therefore each find exactly one tween.
    Sequence seq = Sequence::Create().SetTarget(a).OnComplete([this] { ++calls; });
    seq.Append(FloatTween(value, 2, 1));
    Tween call = Tween::DelayedCall(0.5f, [this] { ++calls; });
    world.Step(3);

    EXPECT_EQ(Tween::Kill(&a->transform()), 1);
    EXPECT_EQ(Tween::Kill(a), 1) << "the sequence targets the object itself";
    EXPECT_FALSE(onA.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(onB.IsActive());

    // Left are onB, plain and call. The float tween inside the sequence ended with it and is not
    // counted.
    EXPECT_EQ(Tween::KillAll(), 3);
    for (Tween t : {onB, plain, call})
        EXPECT_FALSE(t.IsActive());
    world.Step(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TweenManager::Get().LiveCount(), 0u);

    value = 0;
    FloatTween(value, 1, 1).OnComplete([this] { ++calls; });
    Tween::DelayedCall(5, [this] { ++calls; });
    // Completing puts the value at its target and fires the 5 s call at once, so both callbacks
    // run without a step.
    EXPECT_EQ(Tween::KillAll(true), 2);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, StaleHandlesNeverReachTheTweenThatReusesTheirSlot) {
    Tween first = FloatTween(value, 1, 1);
    first.Kill();
    world.Step(); // the killed record is freed and its slot becomes reusable
    float other = 0;
    Tween second = FloatTween(other, 1, 1);
    // Confirms the slot really was reused; without that, the calls on the stale handle below would
    // prove nothing.
    EXPECT_EQ(second.id().index, first.id().index);
    first.Kill();
    first.Pause();
    first.SetEase(Ease::Linear);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    world.Step(30);
    // Still on the default curve, so the Linear set through the stale handle did not reach it.
    // With a duration of 1 s, the elapsed time is also the progress.
    EXPECT_FLOAT_EQ(other, EvaluateEase(Ease::OutQuad, static_cast<float>(second.Elapsed())));

    // A handle that never referred to a tween accepts the same chained calls and ignores them.
    Tween empty;
    empty.Restart().Pause().Kill();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Elapsed(), 0);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = FloatTween(value, 1, 1).SetEase(Ease::Linear);
    world.Step(2, kEighth);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    world.Step(4, kEighth);
    // The four paused eighths add nothing to the elapsed time, so after Play two more give 0.5
    // rather than 1.
    EXPECT_EQ(value, 0.25f);
    t.Play();
    world.Step(2, kEighth);
    EXPECT_EQ(value, 0.5f);
}

TEST_F(TweenTest, ACallbackMayStartAnotherTweenOrKillItself) {
    float second = 0;
    Tween chained;
    FloatTween(value, 1, 0.25f).OnComplete([&] {
        chained = FloatTween(second, 1, 0.25f).SetEase(Ease::Linear);
    });
    // Declared before it is assigned so that the lambda can capture it by reference and kill the
    // tween whose callback is running.
    Tween self;
    self = Tween::DelayedCall(0.125f, [&] {
        self.Kill();
        ++calls;
    });
    world.Step(2, kEighth);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(chained.IsActive());
    EXPECT_EQ(second, 0) << "made during the update: first moves next frame";
    world.Step(1, kEighth);
    // One eighth is half of the new tween's 0.25 s; the frame that created it does not count.
    EXPECT_EQ(second, 0.5f);
}

TEST_F(TweenTest, ColorAndVector2Tweens) {
    Color color = Color::white();
    Vector2 anchored(0, 0);
    Color* c = &color;
    Vector2* a = &anchored;
    Tween::To(
        nullptr, [c] { return *c; }, [c](Color v) { *c = v; }, Color(0.431f, 0.431f, 0.431f, 1), 0.5f)
        .SetEase(Ease::Linear);
    Tween::To(
        nullptr, [a] { return *a; }, [a](Vector2 v) { *a = v; }, Vector2(0, 350), 1)
        .SetEase(Ease::Linear);
    world.Step(2, kEighth);
    // After 0.25 of 0.5 s each colour channel has covered half of the 0.569 between 1 and 0.431.
    // The vector has a full second, so it is a quarter of the way: 350 / 4 = 87.5.
    EXPECT_NEAR(color.r, 1 - 0.569f / 2, 1e-6f);
    EXPECT_EQ(color.a, 1);
    EXPECT_FLOAT_EQ(anchored.y, 87.5f);
    world.Step(6, kEighth);
    EXPECT_EQ(color.g, 0.431f);
    EXPECT_EQ(anchored.y, 350);
}

} // namespace
} // namespace engine
