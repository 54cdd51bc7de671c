// Every level of the shipped catalogue, played by the bot headless: once the level has started, no
// frame of play takes anything from the heap up to the level's outcome (the level warms its pools,
// routine frames and the physics heap at its start, behind the main menu).
#include "app/BotLevelRun.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using engine::testing::AllocationCounter;

// A level that has not ended after this many frames (3 minutes of play) has gone wrong.
constexpr int kMostFrames = 60 * 180;

TEST(CampaignAllocation, NoFrameOfAnyShippedLevelAllocatesOnceTheLevelHasStarted) {
    engine::TemporaryDirectory dataDir;
    int levels = 0;
    {
        const app::BotLevelRun first(0, KESTRION_ASSETS_DIR, dataDir.path());
        levels = first.LevelCount();
    }
    ASSERT_GT(levels, 0);
    for (int index = 0; index < levels; ++index) {
        app::BotLevelRun run(index, KESTRION_ASSETS_DIR, dataDir.path());
        ASSERT_TRUE(run.Loaded()) << "level " << index;
        ASSERT_TRUE(run.PlayUntilStarted()) << "level " << index;
        int frames = 0, allocating = 0, firstAllocating = -1;
        AllocationCounter::Start();
        for (; frames < kMostFrames && run.Running(); ++frames) {
            const long before = AllocationCounter::Count();
            run.Frame();
            // The frame of the outcome starts the outcome screens and saves: play is over.
            if (run.Running() && AllocationCounter::Count() != before && allocating++ == 0)
                firstAllocating = frames;
        }
        AllocationCounter::Stop();
        EXPECT_TRUE(run.Ended()) << "level " << index << " still running after " << frames << " frames";
        EXPECT_EQ(allocating, 0) << "level " << index << ": " << allocating << " of " << frames
                                 << " frames allocate, the first at frame " << firstAllocating;
    }
}

} // namespace
