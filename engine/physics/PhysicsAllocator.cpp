#include "engine/physics/PhysicsAllocator.h"
#include <LinearMath/btAlignedAllocator.h>
#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine {
namespace {

// Size classes: multiples of 16 bytes up to 256, then powers of two up to 64 KiB. Larger blocks
// (broadphase and pair-cache tables, which grow rarely) go straight to operator new.
constexpr std::size_t granule = 16;
constexpr std::size_t smallLimit = 256;
constexpr int smallClasses = smallLimit / granule; // 16, 32, ... 256
constexpr int powerClasses = 8;                    // 512 ... 64 KiB
constexpr int classCount = smallClasses + powerClasses;
constexpr int unpooled = -1;
static_assert((smallLimit << powerClasses) == PhysicsAllocator::largestPooled);

// Every block starts with this header, which keeps the caller's part aligned to 16 bytes.
struct alignas(16) Header {
    int sizeClass;
};

// A free block keeps the next free block of its class where the caller's part was.
Header*& NextFree(Header* block) {
    return *reinterpret_cast<Header**>(block + 1);
}

int ClassOf(std::size_t size) {
    if (size <= smallLimit) return size == 0 ? 0 : static_cast<int>((size - 1) / granule);
    std::size_t classSize = smallLimit * 2;
    for (int c = smallClasses; c < classCount; ++c, classSize *= 2)
        if (size <= classSize) return c;
    return unpooled;
}

std::size_t ClassSize(int sizeClass) {
    if (sizeClass < smallClasses) return static_cast<std::size_t>(sizeClass + 1) * granule;
    return smallLimit << (sizeClass - smallClasses + 1);
}

std::mutex lock; // Bullet runs on one thread; the lock only keeps the lists sound if it ever does not
std::array<Header*, classCount> freeLists{};
std::array<std::size_t, classCount> freeCounts{};

Header* NewBlock(int sizeClass, std::size_t size) {
    const std::size_t bytes = sizeof(Header) + (sizeClass == unpooled ? size : ClassSize(sizeClass));
    auto* header = static_cast<Header*>(::operator new(bytes));
    header->sizeClass = sizeClass;
    return header;
}

// Puts a pooled block on its class's free list; the lock is held.
void PushFree(Header* header) {
    NextFree(header) = freeLists[header->sizeClass];
    freeLists[header->sizeClass] = header;
    ++freeCounts[header->sizeClass];
}

void* Allocate(std::size_t size) {
    const int sizeClass = ClassOf(size);
    if (sizeClass != unpooled) {
        std::lock_guard guard(lock);
        if (Header* block = freeLists[sizeClass]) {
            freeLists[sizeClass] = NextFree(block);
            --freeCounts[sizeClass];
            return block + 1;
        }
    }
    return NewBlock(sizeClass, size) + 1;
}

void Free(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    if (header->sizeClass == unpooled) {
        ::operator delete(header);
        return;
    }
    std::lock_guard guard(lock);
    PushFree(header);
}

} // namespace

void PhysicsAllocator::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Free);
        return true;
    }();
    (void)installed;
}

void PhysicsAllocator::Reserve(std::size_t bytes, std::size_t blocks) {
    const int sizeClass = ClassOf(bytes);
    if (sizeClass == unpooled) return;
    std::lock_guard guard(lock);
    while (freeCounts[sizeClass] < blocks)
        PushFree(NewBlock(sizeClass, bytes));
}

} // namespace engine
