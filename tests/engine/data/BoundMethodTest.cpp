/*
 * Binds methods of a Linker by name and checks which calls get through. Binding needs the types
 * registered first, and Invoke reports by its return value whether the method ran. The linker's
 * recording fields show what arrived.
 */
#include "engine/data/BoundMethod.h"
#include "DataTestTypes.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

using namespace engine;
using namespace datatest;

namespace {

TEST(BoundMethodTest, CallsBindableMethodsByNameWithTheirArgument) {
    engine::testing::World world;
    RegisterDataTestTypes();
    auto& linker = world.CreateObject("L")->AddComponent<Linker>();

    BoundMethod ping = BoundMethod::Bind(&linker, "Ping");
    ASSERT_TRUE(ping.IsBound());
    EXPECT_EQ(ping.ArgumentType(), typeid(void));
    EXPECT_TRUE(ping.Invoke());
    EXPECT_TRUE(ping.Invoke(Linker::TouchData{3})); // a method without a parameter ignores event data
    EXPECT_EQ(linker.calls, 2);

    BoundMethod setHealth = BoundMethod::Bind(&linker, "SetHealth");
    EXPECT_TRUE(setHealth.Invoke(42));
    EXPECT_EQ(linker.lastArgument, 42);
    // An int has a field description, so its argument can be authored in data; TouchData has none
    // and can only come from the caller.
    EXPECT_NE(setHealth.method()->argumentField, nullptr); // an authored argument type

    EXPECT_TRUE(BoundMethod::Bind(&linker, "Say").Invoke(std::string("hello")));
    EXPECT_EQ(linker.lastText, "hello");

    BoundMethod touch = BoundMethod::Bind(&linker, "Touch");
    EXPECT_EQ(touch.method()->argumentField, nullptr); // opaque event data
    EXPECT_TRUE(touch.Invoke(Linker::TouchData{7}));
    EXPECT_EQ(linker.lastArgument, 7);
}

TEST(BoundMethodTest, RefusesWrongArgumentsMissingMethodsAndDestroyedTargets) {
    engine::testing::World world;
    RegisterDataTestTypes();
    auto& linker = world.CreateObject("L")->AddComponent<Linker>();

    EXPECT_FALSE(BoundMethod::Bind(&linker, "SetHealth").Invoke(std::string("x")));
    // The text stops at the namespace because the full name of the string type differs between
    // standard libraries.
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "SetHealth on 'L' takes int, not std::"));
    EXPECT_FALSE(BoundMethod::Bind(&linker, "SetHealth").Invoke());
    EXPECT_EQ(linker.lastArgument, 0);

    EXPECT_FALSE(BoundMethod::Bind(&linker, "Nope").IsBound());
    EXPECT_FALSE(BoundMethod::Bind(nullptr, "Ping").Invoke());

    BoundMethod ping = BoundMethod::Bind(&linker, "Ping");
    // The linker's memory lasts until a step frees it, so calls can still be read below, yet the
    // bound method already refuses to run.
    Destroy(&linker);
    EXPECT_FALSE(ping.Invoke());
    EXPECT_EQ(linker.calls, 0);
}

} // namespace
