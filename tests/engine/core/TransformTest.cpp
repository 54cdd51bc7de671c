#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

// A transform that places itself hears of every write to its local position, as a layout rectangle
// does to know when its layout must run again.
struct WatchedTransform : Transform {
    WatchedTransform() { WatchLocalPosition(); }
    int heard = 0;

protected:
    void LocalPositionWritten() override { ++heard; }
};

TEST(Transform, WatcherHearsLocalPositionWritesWhetherWorldValuesAreStaleOrNot) {
    testing::World world;
    WatchedTransform t;
    // A new transform's world values are stale until read.
    t.SetLocalPosition({1, 2, 3});
    EXPECT_EQ(t.heard, 1);
    EXPECT_EQ(t.position(), Vector3(1, 2, 3));
    t.SetLocalPosition({4, 5, 6});
    EXPECT_EQ(t.heard, 2);
    t.SetPosition({7, 8, 9});
    EXPECT_EQ(t.heard, 3);
    EXPECT_EQ(t.localPosition(), Vector3(7, 8, 9));
}

} // namespace
} // namespace engine
