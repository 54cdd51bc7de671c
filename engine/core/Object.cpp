#include "engine/core/Object.h"

namespace engine {
namespace {

std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> slots;
    return slots;
}

std::uint32_t nextInstanceId = 1;

} // namespace

Object::Object(std::string name) : objectName(std::move(name)), instanceId(nextInstanceId++) {
    auto& free = FreeSlots();
    if (free.empty()) {
        slot = static_cast<std::uint32_t>(detail::objectSlots.size());
        detail::objectSlots.emplace_back();
    } else {
        slot = free.back();
        free.pop_back();
    }
    detail::ObjectSlot& s = detail::objectSlots[slot];
    s.destroyed = 0;
    generation = s.generation;
}

Object::~Object() {
    detail::ObjectSlot& s = detail::objectSlots[slot];
    // Generation 0 is never handed out, so a default handle can never match.
    if (++s.generation == 0) s.generation = 1;
    s.destroyed = 1;
    FreeSlots().push_back(slot);
}

void MarkObjectDestroyed(Object& obj) {
    obj.MarkDestroyed();
}

bool IsAlive(const Object* obj) {
    return obj && !obj->IsDestroyed();
}

} // namespace engine
