#pragma once
#include <epoxy/gl.h>
#include <string>
#include <string_view>

namespace engine {

// A linked GLSL program. Sources are given without the version line ("#version 330 core" is added).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // Compiles and links; false with `error` holding the compiler's log (and `name`) on failure.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string& error);
    GLuint id() const { return program; }
    explicit operator bool() const { return program != 0; }
    void Use() const { glUseProgram(program); }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program, name); }

private:
    void Release();
    GLuint program = 0;
};

} // namespace engine
