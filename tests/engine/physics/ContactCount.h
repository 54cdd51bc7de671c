#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;

namespace physicstest {

// Counts the trigger contacts its object hears.
struct ContactCount : Component {
    int heard = 0;

protected:
    void OnTriggerContact(Collider&) override { ++heard; }
};

} // namespace physicstest
} // namespace engine
