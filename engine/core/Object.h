#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Fields;
struct TypeInfo;
class Collider;

namespace detail {
// One entry per object slot. A slot is reused with a new generation once its object is deleted, so a
// stale handle (slot + generation) reads as dead with one array read. The low 32 bits of `word` are
// the generation; bit 32 is set once Destroy was called (the object may live on until the end of the
// frame), so a live, undestroyed object's word equals its generation.
struct ObjectSlot {
    std::uint64_t word;
    std::uint32_t generation() const { return static_cast<std::uint32_t>(word); }
    bool destroyed() const { return (word >> 32) != 0; }
};
// A fixed table (zero pages until used) rather than a vector: its entries never move, so a walk may
// keep its address across calls that create objects. Slot 0 is never given to an object.
inline constexpr std::uint32_t maxObjectSlots = 1u << 22;
inline ObjectSlot objectSlots[maxObjectSlots];
} // namespace detail

// Base of scene objects, components and data assets. Non-copyable; identity matters.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    // Unique for the life of the process, never reused.
    std::uint32_t InstanceId() const { return instanceId; }
    // True from the moment Destroy (or DestroyImmediate) is called on this object or an owner of it.
    bool IsDestroyed() const { return detail::objectSlots[slot].destroyed(); }

    // The liveness slot, for handles (Ref, event targets).
    std::uint32_t Slot() const { return slot; }
    std::uint32_t Generation() const { return generation; }

protected:
    explicit Object(std::string name = {});
    void MarkDestroyed() { detail::objectSlots[slot].word |= std::uint64_t{1} << 32; }

private:
    friend void MarkObjectDestroyed(Object& obj);

    std::string objectName;
    std::uint32_t instanceId;
    std::uint32_t slot;
    std::uint32_t generation;
};

// Sets IsDestroyed without any other effect; for owners of plain objects (data assets).
void MarkObjectDestroyed(Object& obj);

// Destroys `obj` at the end of the frame (step 10). IsDestroyed is true at once and the disable hooks
// run inside the call. A SceneObject takes its whole subtree; a Component is removed from its object
// (a Transform cannot be destroyed on its own). Other objects (data assets) are only marked destroyed:
// their owner frees them. Null and already destroyed objects are ignored.
void Destroy(Object* obj);
// As Destroy, once `delaySeconds` of game time have passed (checked at the end of each frame).
void Destroy(Object* obj, float delaySeconds);
// Destroys now: disable and destroy hooks, routines stopped, memory freed, Refs read null on return.
// For tests, pools and loaders; never call it on an object whose own hook is running.
void DestroyImmediate(Object* obj);
// True for a non-null object that has not been destroyed. `obj` must still exist; hold a Ref for
// objects that may be deleted.
bool IsAlive(const Object* obj);

} // namespace engine
