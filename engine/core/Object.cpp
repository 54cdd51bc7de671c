/*
 * Hands each new object a liveness slot and a generation, and takes the slot back on deletion.
 * Freed slots are reused last in, first out before fresh ones are taken. The free list and
 * counters are unsynchronised.
 */
#include "engine/core/Object.h"
#include "engine/core/Assert.h"

namespace engine {
namespace {

std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> slots;
    return slots;
}

std::uint32_t nextInstanceId = 1;
std::uint32_t nextFreshSlot = 1;

} // namespace

Object::Object(std::string name) : objectName(std::move(name)), instanceId(nextInstanceId++) {
    auto& free = FreeSlots();
    if (free.empty()) {
        ENGINE_ASSERT(nextFreshSlot < detail::maxObjectSlots);
        slot = nextFreshSlot++;
        generation = 1;
    } else {
        slot = free.back();
        free.pop_back();
        generation = detail::objectSlots[slot].generation();
    }
    // Also clears the previous owner's destroyed bit: deleting generation 1 leaves 2 with bit 32
    // set, and reuse stores plain 2.
    detail::objectSlots[slot].word = generation;
}

Object::~Object() {
    // Generation 0 is never handed out, so a default handle can never match.
    std::uint32_t next = generation + 1;
    if (next == 0) next = 1;
    detail::objectSlots[slot].word = next | (std::uint64_t{1} << 32);
    FreeSlots().push_back(slot);
}

void MarkObjectDestroyed(Object& obj) {
    obj.MarkDestroyed();
}

bool IsAlive(const Object* obj) {
    return obj && !obj->IsDestroyed();
}

} // namespace engine
