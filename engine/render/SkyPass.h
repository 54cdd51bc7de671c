#pragma once
#include "engine/gpu/gl/GlProgram.h"
#include "engine/math/Color.h"

namespace engine {

struct RenderView;

// The sky behind everything: a gradient by the height of the view direction, drawn over the whole
// viewport with one triangle and no depth.
class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Build(std::string& error);
    void Draw(const RenderView& view, Color bottom, Color top) const;

private:
    GlProgram program;
    GLuint vao = 0;
    GLint inverseLocation = -1;
    GLint cameraLocation = -1;
    GLint bottomLocation = -1;
    GLint topLocation = -1;
};

} // namespace engine
