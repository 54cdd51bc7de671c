#pragma once
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Proxies come from chunks of contiguous slots: the Bullet objects a step walks sit together in
// memory, and a freed slot is reused by the next proxy.
template <class T> class ProxyPool {
public:
    ProxyPool() = default;
    ProxyPool(const ProxyPool&) = delete;
    ProxyPool& operator=(const ProxyPool&) = delete;
    ~ProxyPool() {
        // Proxies still alive belong to components that outlive the world (never, in practice).
        for (Slot* chunk : chunks)
            ::operator delete[](chunk, std::align_val_t(alignof(T)));
    }

    template <class... Args> T* Make(Args&... args) {
        if (!freeSlots) Grow();
        Slot* slot = freeSlots;
        freeSlots = slot->next;
        return new (slot->bytes) T(args...);
    }

    void Free(T* object) {
        object->~T();
        Slot* slot = reinterpret_cast<Slot*>(object);
        slot->next = freeSlots;
        freeSlots = slot;
    }

private:
    union Slot {
        Slot* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    static constexpr std::size_t chunkSize = 128;

    void Grow() {
        auto* chunk =
            static_cast<Slot*>(::operator new[](sizeof(Slot) * chunkSize, std::align_val_t(alignof(T))));
        chunks.push_back(chunk);
        for (std::size_t i = chunkSize; i-- > 0;) {
            chunk[i].next = freeSlots;
            freeSlots = &chunk[i];
        }
    }

    std::vector<Slot*> chunks;
    Slot* freeSlots = nullptr;
};

} // namespace engine
