#pragma once
#include "engine/gpu/gl/GlProgram.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

struct RenderView;

// The program for textured, vertex-coloured triangles (particles, trails, UI), with optional fog.
class SpriteProgram {
public:
    bool Build(std::string& error);
    // Binds the program with `matrix` from positions to clip space; fog as in `view` when given.
    void Use(const Matrix4x4& matrix, const RenderView* fogView) const;

private:
    GlProgram program;
    GLint matrixLocation = -1;
    GLint textureLocation = -1;
    GLint fogLocation = -1;
    GLint fogColorLocation = -1;
    GLint cameraLocation = -1;
};

} // namespace engine
