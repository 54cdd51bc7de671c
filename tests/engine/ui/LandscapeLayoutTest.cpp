/*
 * Turns the screen from tall to wide and back and checks that a layout component swaps its own
 * values into the rectangle and later restores the earlier ones. The screen size is global, so the
 * test sets it at the start and resets it at the end.
 */
#include "engine/ui/LandscapeLayout.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testing/World.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LandscapeLayoutTest, AWideScreenPlacesTheElementAnewAndATallOneBringsItBack) {
    testing::World world;
    RegisterEngineTypes(TypeRegistry::Get()); // UI objects get layout rectangles
    Screen::SetSize(540, 960);
    SceneObject* object = world.CreateObject("Button", nullptr, true);
    auto& rect = static_cast<LayoutRect&>(object->transform());
    rect.SetAnchorMin({0.5f, 0});
    rect.SetAnchorMax({0.5f, 0});
    rect.SetAnchoredPosition({0, 540});
    rect.SetSizeDelta({600, 200});
    // Inactive while the component is added, so its values are in place before it first becomes
    // active.
    object->SetActive(false);
    auto& layout = object->AddComponent<LandscapeLayout>();
    // Just these two values are set, which is what lets the later checks on size and anchors show
    // that unset ones are left alone.
    layout.anchoredPosition = {560, 600};
    layout.localScale = {0.8f, 0.8f, 1};
    object->SetActive(true);
    world.Step();
    EXPECT_FALSE(layout.IsApplied());
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{0, 540}));

    Screen::SetSize(960, 540);
    // The size change is followed by a frame before anything is checked.
    world.Step();
    EXPECT_TRUE(layout.IsApplied());
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{560, 600}));
    EXPECT_EQ(rect.localScale(), (Vector3{0.8f, 0.8f, 1}));
    EXPECT_EQ(rect.sizeDelta(), (Vector2{600, 200})) << "unset values keep the portrait ones";
    EXPECT_EQ(rect.anchorMin(), (Vector2{0.5f, 0}));

    Screen::SetSize(540, 960);
    world.Step();
    EXPECT_FALSE(layout.IsApplied());
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{0, 540}));
    // The scale was never set on the portrait side, so the value restored is the one the rectangle
    // had by default.
    EXPECT_EQ(rect.localScale(), (Vector3{1, 1, 1}));
    Screen::Reset();
}

} // namespace
} // namespace engine
