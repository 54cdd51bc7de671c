/*
 * Draws the user interface with blended, batched triangles, one canvas after another in the order
 * Canvas::GetDrawOrder gives. For each canvas, Draw sets the viewport, depth test and matrix,
 * DrawTree walks its objects, and the batch is flushed before the next canvas changes that state.
 * Images become triangle fans, particles and glyphs become quads, and plain and rich text share
 * one path through spans and the text layout. The span, particle and layout buffers are members
 * reused from draw to draw, so each holds only the element being drawn.
 */
#include "engine/render/CanvasPass.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/SpriteProgram.h"
#include "engine/render/VertexBatch.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The camera a canvas is seen through, or null for one drawn straight onto the screen.
Camera* ViewingCamera(const Canvas& canvas) {
    // A world-space canvas without its own camera falls back to the main one. A camera canvas
    // without a camera yields null and is drawn like an overlay.
    switch (canvas.renderMode) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return canvas.worldCamera.Get();
    case RenderMode::WorldSpace:
        return canvas.worldCamera ? canvas.worldCamera.Get() : Camera::main();
    }
    return nullptr;
}

Vector3 ToWorld(const Matrix4x4& m, Vector2 local) {
    return m.MultiplyPoint3x4({local.x, local.y, 0});
}

} // namespace

void CanvasPass::Draw(const SpriteProgram& program, VertexBatch& batch, GlTextureCache& textures) {
    // Reset ahead of the early return, so a frame without canvases reports 0.
    drawn = 0;
    Canvas::GetDrawOrder(canvases);
    if (canvases.empty()) return;
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so coverage adds up: 0.5 drawn over 0.5 leaves 0.5 +
    // 0.5 · 0.5 = 0.75, where the colour factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // With depth writes off, elements in one plane can't hide each other and the draw order
    // decides. The depth test used with a camera still lets nearer scene geometry cover the
    // canvas.
    glDepthMask(GL_FALSE);
    const int width = Screen::width(), height = Screen::height();
    for (const Canvas* canvas : canvases) {
        const LayoutRect* root = canvas->rectTransform();
        if (!root) continue;
        const Camera* camera = ViewingCamera(*canvas);
        if (camera) {
            const Rect view = camera->pixelRect();
            glViewport(static_cast<GLint>(view.x), static_cast<GLint>(view.y),
                       static_cast<GLsizei>(view.width), static_cast<GLsizei>(view.height));
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            program.Use(camera->projectionMatrix() * camera->worldToCameraMatrix(), nullptr);
        } else {
            glViewport(0, 0, width, height);
            glDisable(GL_DEPTH_TEST);
            // One unit is one pixel, with the origin at the bottom left. The wide depth range
            // keeps elements moved or turned out of the plane from being clipped.
            program.Use(
                Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1e6f, 1e6f),
                nullptr);
        }
        Context context{batch, textures, camera};
        DrawTree(canvas->sceneObject(), context);
        // Vertices still waiting in the batch belong to this canvas's viewport and matrix, so they
        // must go out before the next canvas sets its own.
        batch.Flush();
    }
    // OpenGL's depth mask also governs glClear, so leaving it off would stop a later clear of the
    // depth buffer from working.
    glDepthMask(GL_TRUE);
}

void CanvasPass::DrawTree(const SceneObject& object, Context& context) {
    // An object's components come before its children, so children appear on top of their parent
    // and later siblings on top of earlier ones.
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c)) {
            DrawImage(*image, context);
        } else if (const auto* system = dynamic_cast<const ParticleSystem*>(c)) {
            if (system->particleCount() > 0) DrawParticles(*system, context);
        } else if (const auto* text = dynamic_cast<const Text*>(c)) {
            const LayoutRect* rect = text->rectTransform();
            const float alpha = text->drawnAlpha();
            if (!rect || alpha <= 0 || text->text().empty()) continue;
            spans.clear();
            spans.push_back({text->text(), false, false, text->color().WithAlpha(alpha)});
            DrawGlyphs(*rect, context,
                       TextSettings(*rect, context, text->font(), static_cast<float>(text->fontSize()),
                                    static_cast<int>(text->alignment())));
        } else if (const auto* label = dynamic_cast<const RichLabel*>(c)) {
            const LayoutRect* rect = label->rectTransform();
            const float groups = CanvasGroup::GetAlpha(label->sceneObject());
            if (!rect || groups <= 0 || label->plainText().empty()) continue;
            spans.clear();
            const std::string& plain = label->plainText();
            // Each run is cut out of the plain text by position: in "Hit 20", a run with start 4
            // and length 2 gives "20". The group alpha scales the run's own, so 0.5 in a group at
            // 0.5 is drawn at 0.25.
            for (const TextRun& run : label->runs()) {
                const Color color = label->RunColor(run);
                spans.push_back({std::string_view(plain).substr(run.start, run.length), run.bold, run.italic,
                                 color.WithAlpha(color.a * groups)});
            }
            DrawGlyphs(*rect, context,
                       TextSettings(*rect, context, label->font(), label->fontSize(),
                                    static_cast<int>(label->alignment())));
        }
    }
    // An inactive child is skipped together with everything below it.
    for (const auto& child : object.children())
        if (child->activeSelf()) DrawTree(*child, context);
}

void CanvasPass::DrawImage(const Image& image, Context& context) {
    const LayoutRect* rect = image.rectTransform();
    const float alpha = image.drawnAlpha();
    if (!rect || alpha <= 0) return;
    Vector2 points[Image::maxFillPoints];
    const int count = image.GetFillPolygon(points);
    // Fewer than three points enclose no area, so there is nothing to draw or count.
    if (count < 3) return;

    Rect area = rect->rect();
    const Sprite* sprite = image.sprite();
    // Shrinks the area to the sprite's proportions and centres it. A 200×100 sprite has aspect 2:
    // in a 400×100 area it becomes 200 wide with 100 free on either side, and in a 100×100 area it
    // becomes 50 high. The size checks keep the divisions away from zero.
    if (sprite && image.preserveAspect() && sprite->width > 0 && sprite->height > 0 && area.height > 0) {
        const float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        if (area.width / area.height > spriteAspect) {
            const float w = area.height * spriteAspect;
            area = {area.center().x - w * 0.5f, area.y, w, area.height};
        } else {
            const float h = area.width / spriteAspect;
            area = {area.x, area.center().y - h * 0.5f, area.width, h};
        }
    }
    context.batch.SetTexture(sprite && !sprite->texture.empty() ? context.textures.Sprite(sprite->texture)
                                                                : context.textures.white());
    const Matrix4x4 m = rect->localToWorldMatrix();
    const Color color = image.color().WithAlpha(alpha);
    // The same fraction gives the position in the area and the texture coordinate, so a partly
    // filled image is cropped rather than squeezed.
    auto vertex = [&](Vector2 fraction) {
        const Vector2 local{area.x + fraction.x * area.width, area.y + fraction.y * area.height};
        return VertexBatch::Vertex(ToWorld(m, local), fraction, color);
    };
    const BatchVertex first = vertex(points[0]);
    // A fan around the first point: five points give three triangles. It covers the polygon
    // properly only if each point can be seen in a straight line from the first.
    for (int i = 1; i + 1 < count; ++i)
        context.batch.AddTriangle(first, vertex(points[i]), vertex(points[i + 1]));
    ++drawn;
}

void CanvasPass::DrawParticles(const ParticleSystem& system, Context& context) {
    const float alpha = CanvasGroup::GetAlpha(system.sceneObject());
    if (alpha <= 0) return;
    const int count = system.particleCount();
    // The buffer only grows and may be longer than this system needs, so the loop below runs to
    // the number copied and not to its size.
    if (particles.size() < static_cast<std::size_t>(count)) particles.resize(static_cast<std::size_t>(count));
    const int copied = system.GetParticles(particles.data(), count);
    const Transform& transform = system.transform();
    const Matrix4x4& m = transform.localToWorldMatrix();
    const bool local = system.simulationSpace == ParticleSimulationSpace::Local;
    const Sprite* sprite = system.sprite.Get();
    context.batch.SetTexture(sprite && !sprite->texture.empty() ? context.textures.Sprite(sprite->texture)
                                                                : context.textures.particle());
    for (int i = 0; i < copied; ++i) {
        const Particle& p = particles[static_cast<std::size_t>(i)];
        // The corners are built in the system's local axes and then taken to the world by its
        // matrix, so world-space particles are first brought into local space. The quads thus lie
        // in the transform's own plane and take its scale, without turning to face the camera.
        const Vector3 centre = local ? p.position : transform.InverseTransformPoint(p.position);
        const float half = p.startSize * 0.5f;
        Color color = p.startColor.ToColor();
        color.a *= alpha;
        auto corner = [&](float dx, float dy, Vector2 uv) {
            return VertexBatch::Vertex(m.MultiplyPoint3x4({centre.x + dx, centre.y + dy, centre.z}), uv,
                                       color);
        };
        context.batch.AddQuad(corner(-half, -half, {0, 0}), corner(-half, half, {0, 1}),
                              corner(half, half, {1, 1}), corner(half, -half, {1, 0}));
    }
    ++drawn;
}

TextLayout::Settings CanvasPass::TextSettings(const LayoutRect& rect, const Context& context,
                                              std::string_view font, float fontSize, int alignment) const {
    TextLayout::Settings settings;
    settings.font = font;
    settings.fontSize = fontSize;
    // Screen pixels per unit of the text's rectangle, to pick glyphs of the size they show: overlay
    // world units are pixels; through a camera, a world unit at the text's distance spans
    // viewHeight / (2 · distance · tan(fov / 2)) pixels.
    float pixelsPerWorldUnit = 1;
    if (const Camera* camera = context.camera) {
        // Clamped to the near plane, so text level with the camera or behind it can't cause a
        // division by zero or a negative size.
        const float distance =
            std::max(camera->WorldToViewportPoint(rect.position()).z, camera->nearClipPlane);
        // For a view 1080 pixels high, a 90° field of view and distance 5, this is 1080 / (2 · 5 ·
        // 1) = 108 pixels per world unit.
        pixelsPerWorldUnit = camera->pixelRect().height /
                             (2 * distance * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad));
    }
    // Only the vertical scale counts, and its sign is dropped so that mirrored text keeps a
    // positive size. A scale of 0.01 at 108 pixels per world unit gives 1.08.
    settings.pixelsPerUnit = std::fabs(rect.lossyScale().y) * pixelsPerWorldUnit;
    settings.rect = rect.rect();
    settings.alignment = static_cast<TextAnchor>(alignment);
    return settings;
}

void CanvasPass::DrawGlyphs(const LayoutRect& rect, Context& context, const TextLayout::Settings& settings) {
    // The caller must have filled spans for this text, since the layout reads whatever they hold
    // now.
    layout.Build(spans, settings);
    const Matrix4x4 m = rect.localToWorldMatrix();
    for (const PlacedGlyph& g : layout.glyphs()) {
        // Set for each glyph, because the glyphs of one text may come from different atlases.
        context.batch.SetTexture(context.textures.Atlas(*g.atlas));
        // The v coordinates run opposite to those of the particle quads: corners 0 and 3 take
        // uvMax.y, corners 1 and 2 uvMin.y.
        context.batch.AddQuad(VertexBatch::Vertex(ToWorld(m, g.corners[0]), {g.uvMin.x, g.uvMax.y}, g.color),
                              VertexBatch::Vertex(ToWorld(m, g.corners[1]), {g.uvMin.x, g.uvMin.y}, g.color),
                              VertexBatch::Vertex(ToWorld(m, g.corners[2]), {g.uvMax.x, g.uvMin.y}, g.color),
                              VertexBatch::Vertex(ToWorld(m, g.corners[3]), {g.uvMax.x, g.uvMax.y}, g.color));
    }
    // A whole text counts as one drawn element, however many glyphs it has.
    ++drawn;
}

} // namespace engine
