#pragma once
#include "engine/fx/ParticleSystem.h"
#include <vector>

namespace engine {

class GlTextureCache;
class SpriteRenderer;
class SpriteProgram;
class TrailRenderer;
class VertexBatch;
struct RenderView;

// Particles as soft round quads facing the camera, trails as ribbons turned toward it and 2D sprites
// in their objects' planes, blended over the opaque scene (depth tested, not written) and fogged
// like it.
class EffectsPass {
public:
    void Draw(const RenderView& view, const SpriteProgram& program, VertexBatch& batch,
              GlTextureCache& textures);
    // Particles and trail points drawn by the last Draw.
    int particleCount() const { return particlesDrawn; }
    int trailPointCount() const { return trailPointsDrawn; }

private:
    void DrawParticles(const RenderView& view, VertexBatch& batch, const ParticleSystem& system);
    void DrawTrail(const RenderView& view, VertexBatch& batch, const TrailRenderer& trail);
    void DrawSprite(VertexBatch& batch, GlTextureCache& textures, const SpriteRenderer& sprite);

    std::vector<ParticleSystem*> systems;
    std::vector<TrailRenderer*> trails;
    std::vector<SpriteRenderer*> sprites;
    std::vector<Particle> particles;
    int particlesDrawn = 0;
    int trailPointsDrawn = 0;
};

} // namespace engine
