#pragma once

namespace engine {

class GlTextureCache;
class SpriteProgram;
class VertexBatch;
struct RenderView;

// The debug overlay's lines (DebugLines of the frame), drawn over the scene without depth as thin
// ribbons turned toward the camera, about two pixels wide at any distance.
class DebugLinePass {
public:
    void Draw(const RenderView& view, const SpriteProgram& program, VertexBatch& batch,
              GlTextureCache& textures, float pixelsPerUnitAtOne);
    // Lines drawn by the last Draw.
    int lineCount() const { return drawn; }

private:
    int drawn = 0;
};

} // namespace engine
