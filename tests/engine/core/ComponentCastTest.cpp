#include "engine/core/ComponentCast.h"
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};

// Many dynamic types, so that several share a slot of the cast's table; the odd ones carry a second
// base at a non-zero offset.
template <int N> struct Plain : engine::Component {};
template <int N> struct Listening : engine::Component, Listener {};

template <int... N>
void MakeAll(std::vector<std::unique_ptr<engine::Component>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Plain<N>>()), ...);
    (out.push_back(std::make_unique<Listening<N>>()), ...);
}

TEST(ComponentCast, AgreesWithDynamicCastForEveryTypeOnFirstAndRepeatedCalls) {
    std::vector<std::unique_ptr<engine::Component>> components;
    MakeAll(components, std::make_integer_sequence<int, 100>{});
    for (int round = 0; round < 3; ++round)
        for (const auto& c : components) {
            EXPECT_EQ(engine::ComponentCast<Listener>(c.get()), dynamic_cast<Listener*>(c.get()));
            EXPECT_EQ(engine::ComponentCast<Plain<7>>(c.get()), dynamic_cast<Plain<7>*>(c.get()));
        }
    EXPECT_EQ(engine::ComponentCast<Listener>(static_cast<engine::Component*>(nullptr)), nullptr);
}

} // namespace
