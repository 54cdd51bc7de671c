#pragma once

namespace Orvanta::Tools {

// The outline shader "Orvanta/SimpleOutline", in its CPU and GLSL forms. It draws the texture with an
// outline of "_OutlineColor" (a colour, default opaque white) around its opaque shapes, reaching
// "_OutlineSize" texels (a float, default 1, at most 16) from them: a pixel's outline cover is the
// largest alpha found on 16 rays out to that distance, one texel apart, and the picture is laid
// over the outline.
class SimpleOutlineShader {
public:
    static constexpr const char* name = "Orvanta/SimpleOutline";
    // Registers the shader with the engine (the library's start-up does this).
    static void Register();
};

} // namespace Orvanta::Tools
