/*
 * Compiles a vertex and a fragment stage, links them and owns the resulting GL program. Build
 * passes each source to Compile and gathers the driver's messages through InfoLog; the program
 * field is set only after a successful link, so 0 means there is nothing to use. Ownership moves
 * but is never shared.
 */
#include "engine/gpu/gl/GlProgram.h"
#include <utility>
#include <vector>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator. At least one character is kept, and the loop
    // below strips terminators and trailing newlines, so an absent log comes back empty.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
    // The version directive has to come before any other GLSL. Building a string also gives
    // glShaderSource the terminated text it needs when no lengths are passed.
    const std::string text = "#version 330 core\n" + std::string(source);
    const char* pointer = text.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error =
            (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    Release();
}

// Leaving 0 in the source keeps its destructor from deleting the program that moved here.
GlProgram::GlProgram(GlProgram&& other) noexcept : program(std::exchange(other.program, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        Release();
        program = std::exchange(other.program, 0);
    }
    return *this;
}

void GlProgram::Release() {
    if (program) glDeleteProgram(program);
    program = 0;
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string& error) {
    // The old program goes first, so a failed build leaves this object empty rather than holding
    // the earlier program.
    Release();
    std::string stageError;
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        error = std::string(name) + ": " + stageError;
        return false;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // Attached shaders are only marked for deletion and go away with the program, so this is right
    // whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + ": link: " + InfoLog(linked, true);
        glDeleteProgram(linked);
        return false;
    }
    program = linked;
    return true;
}

} // namespace engine
