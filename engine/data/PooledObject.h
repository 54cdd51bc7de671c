#pragma once
#include "engine/core/Component.h"
#include <cstdint>

namespace engine {

// Added by ObjectPool to the root of each copy it makes: which original the copy belongs to, whether
// it is spawned, and when a delayed despawn is due. Not authored (no fields), so a clone of a pooled
// copy is not pooled.
class PooledObject final : public Component {
public:
    bool IsSpawned() const { return spawned; }

protected:
    void FrameTick() override;

private:
    friend class ObjectPool;
    std::uint32_t originalId = 0; // InstanceId of the original; 0 when not made by the pool
    bool spawned = false;
    double despawnAt = -1; // game time; negative when none is due
};

} // namespace engine
