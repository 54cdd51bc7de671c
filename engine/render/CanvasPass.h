#pragma once
#include "engine/fx/ParticleSystem.h"
#include "engine/graphics/TextLayout.h"
#include "engine/math/Matrix4x4.h"
#include <vector>

namespace engine {

class Camera;
class Canvas;
class GlTextureCache;
class Image;
class LayoutRect;
class RichLabel;
class SceneObject;
class SpriteProgram;
class Text;
class VertexBatch;

// Every root canvas in draw order, each tree in hierarchy order (parents under their children):
// images with their sprite, tint and fill; plain texts and labels from glyph atlases; particle
// systems on UI objects, in their object's units (canvas units, scale included) as soft dots; all
// faded by their canvas groups. Overlays cover the screen in pixels; camera and world canvases are seen
// through their camera and depth tested against the scene.
class CanvasPass {
public:
    void Draw(const SpriteProgram& program, VertexBatch& batch, GlTextureCache& textures);
    // Graphics drawn by the last Draw.
    int graphicCount() const { return drawn; }

private:
    struct Context {
        VertexBatch& batch;
        GlTextureCache& textures;
        const Camera* camera; // null for an overlay
    };
    void DrawTree(const SceneObject& object, Context& context);
    void DrawImage(const Image& image, Context& context);
    void DrawParticles(const ParticleSystem& system, Context& context);
    void DrawGlyphs(const LayoutRect& rect, Context& context, const TextLayout::Settings& settings);
    TextLayout::Settings TextSettings(const LayoutRect& rect, const Context& context, std::string_view font,
                                      float fontSize, int alignment) const;

    std::vector<Canvas*> canvases;
    std::vector<TextSpan> spans;
    std::vector<Particle> particles;
    TextLayout layout;
    int drawn = 0;
};

} // namespace engine
