/*
 * Builds a small hierarchy and checks that collecting descendants goes depth first, leaves out the
 * starting transform and includes inactive objects. One form returns a new list; the other appends
 * to the caller's list and returns that same list.
 */
#include "Orvanta/Tools/TransformExt.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

using Orvanta::Tools::TransformExt;

namespace {

TEST(TransformExt, GetAllChildrenListsDescendantsInPreOrderAfterWhatTheListHeld) {
    engine::testing::World world;
    engine::SceneObject* root = world.CreateObject("Root");
    engine::SceneObject* a = world.CreateObject("A", root);
    engine::SceneObject* a1 = world.CreateObject("A1", a);
    engine::SceneObject* a1x = world.CreateObject("A1x", a1);
    engine::SceneObject* a2 = world.CreateObject("A2", a);
    engine::SceneObject* b = world.CreateObject("B", root);
    b->SetActive(false); // inactive descendants count too

    const auto all = TransformExt::GetAllChildren(root->transform());
    const std::vector<engine::Transform*> expected{&a->transform(), &a1->transform(), &a1x->transform(),
                                                   &a2->transform(), &b->transform()};
    EXPECT_EQ(all, expected);

    // The root already in the list must stay in front; the walk from A1 adds just A1x. A leaf such
    // as A2 gives an empty list.
    std::vector<engine::Transform*> list{&root->transform()};
    EXPECT_EQ(&TransformExt::GetAllChildren(a1->transform(), list), &list);
    EXPECT_EQ(list, (std::vector<engine::Transform*>{&root->transform(), &a1x->transform()}));
    EXPECT_TRUE(TransformExt::GetAllChildren(a2->transform()).empty());
}

} // namespace
