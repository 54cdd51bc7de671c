/*
 * Builds one camera-facing quad per debug line, widening each end by its own distance from the
 * camera, and flushes the batch while the depth test is still off so that nothing in the scene
 * hides the lines.
 */
#include "engine/render/DebugLinePass.h"
#include "engine/graphics/DebugLines.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/RenderView.h"
#include "engine/render/SpriteProgram.h"
#include "engine/render/VertexBatch.h"

namespace engine {

void DebugLinePass::Draw(const RenderView& view, const SpriteProgram& program, VertexBatch& batch,
                         GlTextureCache& textures, float pixelsPerUnitAtOne) {
    const auto lines = DebugLines::Lines();
    // Set before the early return, so a frame without lines reports 0.
    drawn = static_cast<int>(lines.size());
    if (lines.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use(view.viewProjection, nullptr);
    batch.SetTexture(textures.white());
    for (const DebugLine& line : lines) {
        // Half a width of one pixel at each end's distance from the camera.
        auto side = [&](Vector3 at) {
            const Vector3 across =
                Vector3::Cross(line.end - line.start, view.cameraPosition - at).Normalized();
            // The offset grows with distance to cancel perspective: at distance 10 with
            // pixelsPerUnitAtOne 800 it is 10 / 800 = 0.0125 units to either side.
            return across * (Vector3::Distance(view.cameraPosition, at) / pixelsPerUnitAtOne);
        };
        const Vector3 a = side(line.start), b = side(line.end);
        batch.AddQuad(VertexBatch::Vertex(line.start - a, {0, 0}, line.color),
                      VertexBatch::Vertex(line.end - b, {0, 1}, line.color),
                      VertexBatch::Vertex(line.end + b, {1, 1}, line.color),
                      VertexBatch::Vertex(line.start + a, {1, 0}, line.color));
    }
    // Must come before the depth test returns, or the batched quads would be tested against the
    // scene.
    batch.Flush();
    glEnable(GL_DEPTH_TEST);
}

} // namespace engine
