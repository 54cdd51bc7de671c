/*
 * Plays sequences of tweens through a simulated world and checks values, callbacks and lifetime
 * after a known number of frames. A sequence is built by placing members on a timeline, and
 * world.Step then advances it; the default step is 1/60 s, while kEighth steps of 0.125 s land
 * exactly on member boundaries and allow exact comparisons. Members capture their start values
 * when the timeline first reaches them, and Restart goes back to those. The counter "calls"
 * records callbacks, with weights of 1, 10 and 100 where a test must tell which one ran.
 */
#include "engine/tween/Sequence.h"
#include "TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include <algorithm>

namespace engine {
namespace {

using namespace tween_test;

class SequenceTest : public TweenFixture {};

TEST_F(SequenceTest, CompletesWhenItsLongestMemberEnds) {
    float move = 0, late = 0;
    Sequence seq = Sequence::Create()
                       .Insert(0, FloatTween(move, 1, 0.6f))
                       .Insert(0.3f, FloatTween(late, 1, 0.2f))
                       .OnComplete([this] { ++calls; });
    // The second member ends at 0.3 + 0.2 = 0.5 s, so the first one sets the length. At 60 frames
    // a second 0.6 s is 36 frames, with one frame of slack for rounding.
    EXPECT_NEAR(seq.TimelineLength(), 0.6, 1e-6);
    const int frames = FramesUntil([&] { return !seq.IsActive(); });
    EXPECT_NEAR(frames, 36, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(move, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(SequenceTest, AMemberInsertedLaterStartsFromTheValueItFindsThen) {
    // A popup hide: movement and background end at 0.1 s, the content fade runs from 0.3 to 0.5 s.
    float moved = 0, background = 1, content = 1;
    Sequence seq = Sequence::Create()
                       .Insert(0.3f, FloatTween(content, 0, 0.2f).SetEase(Ease::Linear))
                       .Insert(0, FloatTween(moved, 1, 0.1f))
                       .Insert(0, FloatTween(background, 0, 0.1f))
                       .OnComplete([this] { ++calls; });
    // 12 frames are 0.2 s: past the two members that end at 0.1 s, but before the fade at 0.3 s.
    world.Step(12);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(background, 0);
    EXPECT_EQ(content, 1) << "not reached yet";
    // Changed after the insertion but before the fade begins, so its captured start is not the
    // value from building time.
    content = 0.8f;
    const int frames = 12 + FramesUntil([&] { return calls > 0; });
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(content, 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AppendAppendIntervalAndAppendCallbackFollowEachOther) {
    float v = 0;
    int calledAtFrame = 0, frame = 0;
    Sequence seq = Sequence::Create()
                       .Append(FloatTween(v, 1, 0.25f))
                       .Append(FloatTween(v, 0, 0.25f).SetEase(Ease::Linear))
                       .AppendInterval(0.25f)
                       .AppendCallback([&] { calledAtFrame = frame; });
    // The callback takes no time, and 0.75 is exact in binary, so no tolerance is needed.
    EXPECT_EQ(seq.TimelineLength(), 0.75);
    world.Step(2, kEighth);
    EXPECT_EQ(v, 1);
    // At 0.375 s the second member is halfway from 1 to 0.
    world.Step(1, kEighth);
    EXPECT_EQ(v, 0.5f) << "the second member starts from where the first ended";
    world.Step(1, kEighth);
    EXPECT_EQ(v, 0);
    // The frame number is set before the step so that the callback reads the current one. A call
    // during the first four frames would have recorded 0 instead of 6, which is 0.75 / 0.125.
    for (frame = 5; frame <= 8; ++frame)
        world.Step(1, kEighth);
    EXPECT_EQ(calledAtFrame, 6);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, PausedKickbackWithoutAutoKillRestartsForEveryShot) {
    Transform& barrel = world.CreateObject("Barrel")->transform();
    barrel.SetLocalPosition({0, 0.2f, 0.5f});
    const float base = 0.5f;
    Sequence kickback = Sequence::Create()
                            .Append(Tween::LocalMoveZ(barrel, base + 0.01f, 0.04f))
                            .Append(Tween::LocalMoveZ(barrel, base, 0.04f))
                            .OnComplete([this] { ++calls; });
    // Pausing before the first step keeps the sequence at its start, and without auto-kill it
    // survives completion, so one object serves repeated shots.
    kickback.Pause().SetAutoKill(false);
    world.Step(10);
    EXPECT_EQ(barrel.localPosition().z, base);
    EXPECT_TRUE(kickback.IsActive());
    EXPECT_FALSE(kickback.IsPlaying());

    // Plays one full kick: 0.08 s is 4.8 frames, so it completes on the fifth. At 2/60 s the first
    // leg is 5/6 done, and the default OutQuad gives 1 - (1/6)^2 = 0.972 of the 0.01 rise, which
    // clears the 0.009 bound.
    auto shot = [&] {
        kickback.Restart();
        float peak = barrel.localPosition().z;
        const int frames = FramesUntil([&] {
            peak = std::max(peak, barrel.localPosition().z);
            return kickback.IsComplete();
        });
        EXPECT_NEAR(frames, 5, 1);
        // The top is passed between frames: the frame after 2/60 s is already on the way back.
        EXPECT_GT(peak, base + 0.009f);
        EXPECT_LE(peak, base + 0.01f);
        EXPECT_EQ(barrel.localPosition().z, base);
        EXPECT_EQ(barrel.localPosition().y, 0.2f);
        EXPECT_TRUE(kickback.IsActive());
    };
    shot();
    EXPECT_EQ(calls, 1);
    shot();
    EXPECT_EQ(calls, 2);

    // A shot while the kickback still runs starts it over from the rest position.
    kickback.Restart();
    world.Step(3);
    EXPECT_GT(barrel.localPosition().z, base);
    // The barrel is still raised here. Restart must return to the start captured on the first run,
    // or repeated shots would drift forward.
    kickback.Restart();
    EXPECT_EQ(barrel.localPosition().z, base);
    world.Step(10);
    // The interrupted run never completed, so it adds no call.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(barrel.localPosition().z, base);
}

TEST_F(SequenceTest, KillEndsSequenceAndMembersWhereTheyAreWithoutCallbacks) {
    float a = 0, b = 0;
    Tween first = FloatTween(a, 1, 1).SetEase(Ease::Linear).OnComplete([this] { ++calls; });
    Sequence seq = Sequence::Create()
                       .Append(first)
                       .Insert(0, FloatTween(b, 1, 0.25f).OnComplete([this] { calls += 10; }))
                       .OnComplete([this] { calls += 100; });
    // After 0.5 s the short member has ended and added 10, while the linear one is at 0.5. The 2 s
    // stepped after the kill would finish it if it were still alive.
    world.Step(4, kEighth);
    EXPECT_EQ(calls, 10) << "a member's own callback runs when it ends";
    seq.Kill();
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(first.IsActive());
    world.Step(16, kEighth);
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(calls, 10);
}

TEST_F(SequenceTest, RestartOfACompletedSequenceReplaysFromTheCapturedStartValues) {
    float v = 2;
    Sequence seq = Sequence::Create().SetAutoKill(false).OnComplete([this] { ++calls; });
    // Append on an existing handle is allowed because the sequence has not been stepped yet.
    seq.Append(FloatTween(v, 4, 0.25f).SetEase(Ease::Linear)).AppendInterval(0.25f);
    world.Step(4, kEighth);
    EXPECT_EQ(v, 4);
    EXPECT_TRUE(seq.IsComplete());
    // This outside change must not become the new start: Restart puts back 2, and half of the 0.25
    // s member then gives 3.
    v = 10;
    seq.Restart();
    EXPECT_EQ(v, 2);
    world.Step(1, kEighth);
    EXPECT_EQ(v, 3);
    world.Step(3, kEighth);
    EXPECT_EQ(calls, 2);
    // Completing again neither moves the value nor repeats the callback.
    seq.Complete();
    EXPECT_EQ(calls, 2) << "already complete";
}

TEST_F(SequenceTest, SequencesLoopAsRestartOrYoyo) {
    float yoyo = 0, restart = 0;
    // Neither sequence is kept in a variable; both go on playing without a handle.
    Sequence::Create().Append(FloatTween(yoyo, 1, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
    Sequence::Create()
        .Append(FloatTween(restart, 1, 0.25f))
        .AppendCallback([this] { ++calls; })
        .SetLoops(3, LoopType::Restart);
    // The first loops last 0.5 s and 0.25 s. After one step the linear value is a quarter along
    // and the OutQuad one is 1 - 0.5^2 = 0.75.
    world.Step(1, kEighth);
    EXPECT_EQ(yoyo, 0.25f);
    EXPECT_EQ(restart, 0.75f);
    world.Step(1, kEighth);
    EXPECT_EQ(yoyo, 0.5f);
    EXPECT_EQ(calls, 1);
    world.Step(1, kEighth);
    EXPECT_EQ(restart, 0.75f) << "the second loop started again from 0";
    // At 0.75 s the yoyo is halfway through its second loop, going down, and the other sequence
    // has just finished its third, with one callback per loop.
    world.Step(3, kEighth);
    EXPECT_EQ(yoyo, 0.5f) << "on its way back";
    EXPECT_EQ(calls, 3);
    world.Step(2, kEighth);
    EXPECT_EQ(yoyo, 0);
    // Finished sequences and their members leave the manager, even though two different loop types
    // ended at different times.
    EXPECT_EQ(TweenManager::Get().LiveCount(), 0u);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneMember) {
    float a = 0, b = 0;
    // The inner timeline is 0.5 s long and starts at 0.25 s in the outer one, so a ends at 0.5 s
    // and b at 0.75 s.
    Sequence inner = Sequence::Create().Append(FloatTween(a, 1, 0.25f)).Append(FloatTween(b, 1, 0.25f));
    Sequence outer = Sequence::Create().AppendInterval(0.25f).Append(inner).OnComplete([this] { ++calls; });
    EXPECT_EQ(outer.TimelineLength(), 0.75);
    world.Step(2, kEighth);
    EXPECT_EQ(a, 0);
    world.Step(2, kEighth);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    world.Step(2, kEighth);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, MembersOfDestroyedTargetsStopQuietlyAndALinkedSequenceEnds) {
    SceneObject* gone = world.CreateObject("Gone");
    SceneObject* view = world.CreateObject("View");
    float v = 0;
    Sequence seq =
        Sequence::Create()
            .Insert(0, Tween::LocalMoveX(gone->transform(), 5, 0.5f).OnComplete([this] { calls += 10; }))
            .Insert(0, FloatTween(v, 1, 0.5f))
            .OnComplete([this] { ++calls; });
    // SetTarget ties the whole sequence to the view, although its member changes a plain float
    // that outlives it.
    Sequence linked =
        Sequence::Create().Append(FloatTween(v, 1, 1)).SetTarget(view).OnComplete([this] { calls += 100; });
    world.Step(1, kEighth);
    Destroy(gone);
    Destroy(view);
    // The other sequence loses one member but still runs to 0.5 s on the remaining one. The
    // destroyed member's callback would have added 10.
    world.Step(10, kEighth);
    EXPECT_EQ(calls, 1) << "only the unlinked sequence calls back";
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(linked.IsActive());
}

TEST_F(SequenceTest, CallbacksMayKillOrRestartTheirOwnSequence) {
    float a = 0, b = 0;
    // Declared before it is assigned so that the callback can capture it by reference, and it must
    // outlive the steps that run the callback.
    Sequence killed;
    killed = Sequence::Create()
                 .Insert(0, FloatTween(a, 1, 0.25f).OnComplete([&killed] { killed.Kill(); }))
                 .Insert(0, FloatTween(b, 1, 1).SetEase(Ease::Linear));
    world.Step(2, kEighth);
    EXPECT_FALSE(killed.IsActive());
    // The first step moved b to 0.125. In the second, a is updated first and its callback kills
    // the sequence before b gets its turn.
    EXPECT_EQ(b, 0.125f) << "members after the kill do not move in that update";

    float v = 0;
    Sequence replayed;
    replayed = Sequence::Create().Append(FloatTween(v, 1, 0.25f)).OnComplete([&] {
        // A run takes two steps. The first two completions restart it, and the third does not, so
        // it ends with v at 1.
        if (++calls < 3) replayed.Restart();
    });
    world.Step(2, kEighth);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(replayed.IsActive()) << "restarted by its own callback, so not discarded";
    EXPECT_EQ(v, 0);
    world.Step(4, kEighth);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(replayed.IsActive());
    EXPECT_EQ(v, 1);
}

TEST_F(SequenceTest, MisuseIsRefusedAndLogged) {
    float v = 0;
    Sequence seq = Sequence::Create().Append(FloatTween(v, 1, 1));
    // One step starts the sequence, which closes its timeline to further members.
    world.Step();
    Tween late = FloatTween(v, 2, 1);
    seq.Append(late);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "already started"));
    EXPECT_EQ(seq.TimelineLength(), 1) << "the sequence is unchanged";
    EXPECT_TRUE(late.IsPlaying()) << "the refused tween plays on its own";

    Tween member = FloatTween(v, 1, 1);
    Sequence other = Sequence::Create().Append(member);
    member.Pause();
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "member of a sequence"));
    // The member is already owned, by this same sequence, so a second append is refused like one
    // to another sequence.
    other.Append(member);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "already in a sequence"));
    other.Append(other);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "cannot contain itself"));
    // One second is the length of the single accepted member; the two refused appends added
    // nothing.
    EXPECT_EQ(other.TimelineLength(), 1);
}

} // namespace
} // namespace engine
