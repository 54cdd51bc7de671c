/*
 * Turns the scene's particle systems, trails and sprites into world-space quads and sends them
 * through one shared batch, in that order. Depth is tested but not written: opaque geometry in
 * front hides the quads, while among themselves a later quad covers an earlier one whatever their
 * distances. Draw sets the blend and depth state once for all three helpers and turns depth
 * writing back on at the end. The member vectors live across frames, so their memory can be
 * reused.
 */
#include "engine/render/EffectsPass.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/RenderView.h"
#include "engine/render/SpriteProgram.h"
#include "engine/render/VertexBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"

namespace engine {

void EffectsPass::Draw(const RenderView& view, const SpriteProgram& program, VertexBatch& batch,
                       GlTextureCache& textures) {
    // Both counters are cleared before the early return, so an empty scene reports 0 and not the
    // last frame's numbers.
    particlesDrawn = 0;
    trailPointsDrawn = 0;
    Engine& engine = Engine::Get();
    engine.FindObjectsOfType(systems);
    engine.FindObjectsOfType(trails);
    engine.FindObjectsOfType(sprites);
    if (systems.empty() && trails.empty() && sprites.empty()) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target stays opaque: alpha 0.5 over 1 gives 0.5 + 1 * 0.5 =
    // 1, where GL_SRC_ALPHA for both would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use(view.viewProjection, &view);

    for (const ParticleSystem* system : systems)
        // Systems on UI objects are drawn with their canvas.
        if (system->isActiveAndEnabled() && system->particleCount() > 0 &&
            !system->GetComponentInParent<Canvas>()) {
            const Sprite* sprite = system->sprite.Get();
            batch.SetTexture(sprite && !sprite->texture.empty() ? textures.Sprite(sprite->texture)
                                                                : textures.particle());
            DrawParticles(view, batch, *system);
        }
    batch.Flush();
    batch.SetTexture(textures.white());
    for (const TrailRenderer* trail : trails)
        if (trail->isActiveAndEnabled()) DrawTrail(view, batch, *trail);
    batch.Flush();
    for (const SpriteRenderer* sprite : sprites)
        if (sprite->isActiveAndEnabled() && sprite->sprite()) DrawSprite(batch, textures, *sprite);
    batch.Flush();
    // Depth clears obey this mask too, so leaving it off would keep a later glClear from resetting
    // the depth buffer.
    glDepthMask(GL_TRUE);
}

void EffectsPass::DrawParticles(const RenderView& view, VertexBatch& batch, const ParticleSystem& system) {
    const int count = system.particleCount();
    // The buffer grows but never shrinks, so it may hold stale particles from a larger system; the
    // loop therefore runs to `copied`, not to the vector's size.
    if (particles.size() < static_cast<std::size_t>(count)) particles.resize(static_cast<std::size_t>(count));
    const int copied = system.GetParticles(particles.data(), count);
    const bool local = system.simulationSpace == ParticleSimulationSpace::Local;
    const Transform& transform = system.transform();
    const Vector3 origin = transform.position();
    const Quaternion rotation = transform.rotation();
    for (int i = 0; i < copied; ++i) {
        const Particle& p = particles[static_cast<std::size_t>(i)];
        // Local particles are in the system's unscaled local space.
        const Vector3 centre = local ? origin + rotation * p.position : p.position;
        const float half = p.startSize * 0.5f;
        const Vector3 right = view.cameraRight * half, up = view.cameraUp * half;
        const Color color = p.startColor.ToColor();
        batch.AddQuad(VertexBatch::Vertex(centre - right - up, {0, 0}, color),
                      VertexBatch::Vertex(centre - right + up, {0, 1}, color),
                      VertexBatch::Vertex(centre + right + up, {1, 1}, color),
                      VertexBatch::Vertex(centre + right - up, {1, 0}, color));
    }
    particlesDrawn += copied;
}

void EffectsPass::DrawTrail(const RenderView& view, VertexBatch& batch, const TrailRenderer& trail) {
    const int recorded = trail.positionCount();
    const Vector3 head = trail.transform().position();
    // The ribbon reaches the object itself, not only its last recorded point.
    const bool addHead = recorded == 0 || (trail.GetPosition(recorded - 1) - head).SqrMagnitude() > 1e-8f;
    // The head counts as an extra last point unless the newest recorded one is within 0.0001 units
    // of it (1e-8 is the squared distance). With nothing recorded the first test short-circuits,
    // so GetPosition(-1) is never asked for.
    const int count = recorded + (addHead ? 1 : 0);
    // A single point has no direction and gives no ribbon. From here on each point has at least
    // one neighbour for its tangent.
    if (count < 2) return;
    const double now = Time::time();
    auto pointAt = [&](int i) { return i < recorded ? trail.GetPosition(i) : head; };
    auto ageAt = [&](int i) {
        // Age runs from 0 at the head to 1 at the end of the trail's lifetime. With time 2, a
        // point recorded 0.5 seconds ago gets 0.25; widths 1 to 0 then give 0.75, or 0.375 to
        // either side. A time of 0 or less keeps the start width and colour throughout.
        const double age = i < recorded ? now - trail.GetPositionTime(i) : 0.0;
        return trail.time > 0 ? Mathf::Clamp01(static_cast<float>(age / trail.time)) : 0.0f;
    };
    auto edge = [&](int i, Vector3& left, Vector3& right, Color& color) {
        const Vector3 p = pointAt(i);
        // The tangent spans both neighbours, which smooths the bends; the ends use their one
        // neighbour. With three points these are p1 - p0, p2 - p0 and p2 - p1.
        const Vector3 tangent = pointAt(i + 1 < count ? i + 1 : i) - pointAt(i > 0 ? i - 1 : i);
        Vector3 side = Vector3::Cross(tangent, view.cameraPosition - p).Normalized();
        const float age = ageAt(i);
        const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * age;
        side = side * (width * 0.5f);
        left = p - side;
        right = p + side;
        color = Color::Lerp(trail.startColor, trail.endColor, age);
    };
    Vector3 left0, right0;
    Color color0;
    edge(0, left0, right0, color0);
    for (int i = 1; i < count; ++i) {
        Vector3 left1, right1;
        Color color1;
        edge(i, left1, right1, color1);
        batch.AddQuad(VertexBatch::Vertex(left0, {0, 0}, color0), VertexBatch::Vertex(left1, {0, 1}, color1),
                      VertexBatch::Vertex(right1, {1, 1}, color1),
                      VertexBatch::Vertex(right0, {1, 0}, color0));
        // The next quad starts on this very edge, so the ribbon has no gaps at its joints.
        left0 = left1;
        right0 = right1;
        color0 = color1;
    }
    trailPointsDrawn += count;
}

void EffectsPass::DrawSprite(VertexBatch& batch, GlTextureCache& textures, const SpriteRenderer& renderer) {
    // Draw has already checked that the renderer has a sprite; the dereference relies on that.
    const Sprite& sprite = *renderer.sprite();
    batch.SetTexture(textures.Sprite(sprite.texture));
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    const Vector2 size = sprite.size() / ppu;
    // The pivot is a fraction of the size and lands on the object's origin. A 200 by 100 sprite at
    // 100 pixels per unit is 2 by 1 units; pivot (0.5, 0.5) puts its corners at (-1, -0.5) and (1,
    // 0.5) before the object's transform.
    const float left = -sprite.pivot.x * size.x, bottom = -sprite.pivot.y * size.y;
    const Matrix4x4& m = renderer.transform().localToWorldMatrix();
    auto corner = [&](float x, float y) {
        return m.MultiplyPoint3x4({left + x * size.x, bottom + y * size.y, 0});
    };
    const Color color = renderer.color();
    batch.AddQuad(
        VertexBatch::Vertex(corner(0, 0), {0, 0}, color), VertexBatch::Vertex(corner(0, 1), {0, 1}, color),
        VertexBatch::Vertex(corner(1, 1), {1, 1}, color), VertexBatch::Vertex(corner(1, 0), {1, 0}, color));
}

} // namespace engine
