/*
 * Checks a component that deactivates its own object once, a set delay after its first frame.
 * Deactivating the object earlier cancels the wait for good. The last test covers a platform call
 * that must throw when no Android runtime is present.
 */
#include "Orvanta/Tools/DisableAfterDelay.h"
#include "Orvanta/Tools/AndroidUtility.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <stdexcept>

using Orvanta::Tools::DisableAfterDelay;

namespace {

TEST(DisableAfterDelay, DeactivatesItsObjectAfterTheDelayOnce) {
    engine::testing::World world;
    engine::SceneObject* object = world.CreateObject("Flash");
    object->AddComponent<DisableAfterDelay>().delay = 0.5f;
    world.Step(25, 0.02); // first frame at 0.02 s; due at 0.52 s
    EXPECT_TRUE(object->activeSelf());
    // This makes 27 frames, 0.54 s, which is past the due time.
    world.Step(2, 0.02);
    EXPECT_FALSE(object->activeSelf());
    object->SetActive(true);
    // 60 × 0.02 = 1.2 s is more than twice the delay, so a wait started again by the activation
    // would have ended by now.
    world.Step(60, 0.02);
    EXPECT_TRUE(object->activeSelf());
}

TEST(DisableAfterDelay, DeactivatedBeforeTheDelayEndsAndActivatedAgainItStaysActive) {
    engine::testing::World world;
    engine::SceneObject* object = world.CreateObject("Flash");
    object->AddComponent<DisableAfterDelay>();
    world.Step(10, 0.02);
    object->SetActive(false); // stops the routine
    world.Step(10, 0.02);
    object->SetActive(true);
    world.Step(100, 0.02);
    EXPECT_TRUE(object->activeSelf());
}

TEST(AndroidUtility, OnADesktopTheMissingBridgeIsAnErrorForTheCaller) {
    // The exception is caught by hand so that its message can be checked along with its type.
    try {
        (void)Orvanta::Tools::AndroidUtility::GetSDKInt();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no Android runtime"), std::string::npos) << e.what();
    }
}

} // namespace
