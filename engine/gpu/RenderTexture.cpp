/*
 * Lends out render targets from a pool and records which one is active. The pool owns its targets,
 * so a pointer from GetTemporary is borrowed and must not be deleted. SetActive stores the choice
 * and passes it to the device that is current at that moment.
 */
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/GpuDevice.h"
#include <algorithm>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct PooledTarget {
    std::unique_ptr<RenderTexture> target;
    bool inUse = false;
};

std::vector<PooledTarget>& Pool() {
    static std::vector<PooledTarget> pool;
    return pool;
}

RenderTexture*& ActiveTarget() {
    static RenderTexture* activeTarget = nullptr;
    return activeTarget;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : w(std::max(width, 1)), h(std::max(height, 1)), depthBits(std::max(depthBits, 0)) {}

RenderTexture::~RenderTexture() {
    if (ActiveTarget() == this) SetActive(nullptr);
    GpuDevice::ForgetEverywhere(*this);
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits) {
    // Clamped as in the constructor, so that a repeated request for 0 × 0 finds the released 1 × 1
    // target instead of adding another each time.
    const int wantWidth = std::max(width, 1);
    const int wantHeight = std::max(height, 1);
    const int wantDepth = std::max(depthBits, 0);
    for (PooledTarget& pooled : Pool()) {
        RenderTexture& t = *pooled.target;
        if (!pooled.inUse && t.w == wantWidth && t.h == wantHeight && t.depthBits == wantDepth) {
            pooled.inUse = true;
            return &t;
        }
    }
    // Growing the vector moves the owning pointers, not the targets, so pointers lent out earlier
    // stay valid.
    Pool().push_back({std::make_unique<RenderTexture>(wantWidth, wantHeight, wantDepth), true});
    return Pool().back().target.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* target) {
    for (PooledTarget& pooled : Pool())
        if (pooled.target.get() == target) {
            // The target stays allocated for the next matching request; ReleaseUnusedTemporaries
            // is what frees it.
            pooled.inUse = false;
            if (ActiveTarget() == target) SetActive(nullptr);
        }
}

void RenderTexture::ReleaseUnusedTemporaries() {
    // Erasing an entry destroys its target, whose destructor makes the live devices drop their
    // storage for it.
    std::erase_if(Pool(), [](const PooledTarget& pooled) { return !pooled.inUse; });
}

RenderTexture* RenderTexture::active() {
    return ActiveTarget();
}

void RenderTexture::SetActive(RenderTexture* target) {
    ActiveTarget() = target;
    GpuDevice::Current().SetRenderTarget(target);
}

} // namespace engine
