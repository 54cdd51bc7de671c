/*
 * Draws one frame in the window's GL context. Create builds the shaders once and makes the GL
 * device current for GPU drawing. Render then clears the window, packs the main camera, settings
 * and light into a RenderView, runs the scene passes on it and ends with the canvases, which are
 * drawn even without a camera. Effects, debug lines and canvases share one sprite program, vertex
 * batch and texture cache. These GL objects belong to the window's context, so a Renderer must be
 * destroyed before its Window.
 */
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "engine/gpu/gl/GlGpuDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/math/Mathf.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/DebugLinePass.h"
#include "engine/render/EffectsPass.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/MeshPass.h"
#include "engine/render/RenderView.h"
#include "engine/render/SkyPass.h"
#include "engine/render/SpriteProgram.h"
#include "engine/render/VertexBatch.h"
#include "engine/render/Window.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Screen.h"
#include <cmath>
#include <epoxy/gl.h>

namespace engine {

// VertexBatch already makes GL calls in its constructor, so the context must be current before a
// Passes is created.
struct Renderer::Passes {
    GLuint vao = 0; // core profile draws need one bound
    SkyPass sky;
    MeshPass meshes;
    EffectsPass effects;
    CanvasPass canvases;
    DebugLinePass debugLines;
    SpriteProgram sprites;
    VertexBatch batch;
    GlTextureCache textures;
    GlGpuDevice gpu;
};

namespace {

// Without a main light the light fields keep RenderView's own defaults, as do the fog colour and
// range without settings.
RenderView ViewOf(const Camera& camera) {
    RenderView view;
    view.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Transform& t = camera.transform();
    view.cameraPosition = t.position();
    view.cameraRight = t.right();
    view.cameraUp = t.up();
    view.cullingMask = camera.cullingMask;

    const RenderSettings* settings = RenderSettings::active();
    // Without settings: a plain grey ambient and no fog.
    view.ambient = settings ? settings->ambientLight : Color(0.42f, 0.45f, 0.52f, 1);
    // An empty or reversed range turns fog off: with start and end both 50 there is no distance to
    // blend over.
    view.fog = settings && settings->fog && settings->fogEndDistance > settings->fogStartDistance;
    if (settings) {
        view.fogColor = settings->fogColor;
        view.fogStart = settings->fogStartDistance;
        view.fogEnd = settings->fogEndDistance;
    }
    if (const Light* light = Light::main()) {
        view.lightDirection = light->direction();
        view.lightColor = light->color * light->intensity;
    }
    return view;
}

} // namespace

Renderer::Renderer(Window& target) : window(target) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(Window& window, std::string& error) {
    auto renderer = std::unique_ptr<Renderer>(new Renderer(window));
    renderer->passes = std::make_unique<Passes>();
    Passes& p = *renderer->passes;
    glGenVertexArrays(1, &p.vao);
    if (!p.sky.Build(error) || !p.meshes.Build(error) || !p.sprites.Build(error)) {
        error = "the renderer's shaders do not build on " + window.glRenderer() + ": " + error;
        return nullptr;
    }
    // glGetError hands back a recorded error, so one left unread by earlier GL calls also fails
    // here.
    if (const GLenum code = glGetError(); code != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(code) + " while setting up the renderer on " +
                window.glRenderer();
        return nullptr;
    }
    // Set last, so a failed Create never leaves the current device pointing into destroyed passes.
    GpuDevice::SetCurrent(&p.gpu);
    return renderer;
}

void Renderer::OnReset() {
    passes->textures.Clear();
}

void Renderer::Render() {
    Passes& p = *passes;
    stats = {};
    window.SyncScreen();
    const int width = Screen::width(), height = Screen::height();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(p.vao);
    // glClear obeys the scissor box and the write masks, so these are reset first; with depth
    // writes left off, last frame's depth would survive the clear.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    p.batch.ResetStats();

    Camera* camera = Camera::main();
    const RenderSettings* settings = RenderSettings::active();
    const bool sky = settings && settings->sky;
    const Color background = camera ? camera->backgroundColor : Color::black();
    glClearColor(background.r, background.g, background.b, 1);
    // Clearing ignores the viewport, so the area outside a smaller camera rectangle gets the
    // background colour too.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        const Rect view = camera->pixelRect();
        glViewport(static_cast<GLint>(view.x), static_cast<GLint>(view.y), static_cast<GLsizei>(view.width),
                   static_cast<GLsizei>(view.height));
        const RenderView renderView = ViewOf(*camera);
        if (sky && camera->clearFlags == CameraClearFlags::SolidColor)
            p.sky.Draw(renderView, settings->skyBottomColor, settings->skyTopColor);
        p.meshes.Draw(renderView);
        p.effects.Draw(renderView, p.sprites, p.batch, p.textures);
        if (debugOverlayOn) {
            // Pixels covered by one world unit at distance 1: a view 720 pixels high with a 60
            // degree field gives 720 / (2 * 0.577), about 624.
            const float pixelsPerUnit =
                view.height / (2 * std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2));
            p.debugLines.Draw(renderView, p.sprites, p.batch, p.textures, pixelsPerUnit);
            stats.debugLines = p.debugLines.lineCount();
        }
        stats.meshes = p.meshes.drawnCount();
        stats.particles = p.effects.particleCount();
        stats.trailPoints = p.effects.trailPointCount();
    }

    p.canvases.Draw(p.sprites, p.batch, p.textures);
    stats.graphics = p.canvases.graphicCount();
    // Each drawn mesh counts as one call on top of the batch's own; the sky triangle is not
    // counted.
    stats.drawCalls = p.batch.drawCalls() + stats.meshes;
    glBindVertexArray(p.vao);
}

} // namespace engine
