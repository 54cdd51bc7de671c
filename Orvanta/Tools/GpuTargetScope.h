#pragma once
#include "engine/gpu/Graphics.h"
#include "engine/gpu/RenderTexture.h"

namespace Orvanta::Tools {

// One GPU operation's hold on a temporary render target: made before the operation switches
// targets, it remembers the active one; on leaving, the kept temporary goes back to the pool, the
// remembered target is active again and the pixel projection is back to its default. So repeated
// calls in a long-running game leave nothing behind.
class GpuTargetScope {
public:
    GpuTargetScope() : previous(engine::RenderTexture::active()) {}
    ~GpuTargetScope() {
        engine::RenderTexture::ReleaseTemporary(target);
        engine::RenderTexture::SetActive(previous);
        engine::Graphics::ResetPixelMatrix();
    }
    GpuTargetScope(const GpuTargetScope&) = delete;
    GpuTargetScope& operator=(const GpuTargetScope&) = delete;

    // Takes `temporary` (from RenderTexture::GetTemporary) to give back on leaving; returns it.
    engine::RenderTexture* Keep(engine::RenderTexture* temporary) {
        target = temporary;
        return temporary;
    }

private:
    engine::RenderTexture* previous;
    engine::RenderTexture* target = nullptr;
};

} // namespace Orvanta::Tools
