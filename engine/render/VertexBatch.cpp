/*
 * Queues triangles in memory and sends them to GL in one draw call per run of equal textures. A
 * change of texture flushes by itself, but a change of program or matrix does not, so callers must
 * Flush before such a change and after their last triangle.
 */
#include "engine/render/VertexBatch.h"
#include "engine/math/Color32.h"
#include <cstddef>

namespace engine {

// The vertex array records the layout and the buffer bound at this moment, so Flush only has to
// bind it again. Colour bytes are normalised, so 255 reaches the shader as 1.0.
VertexBatch::VertexBatch() {
    vertices.reserve(4096);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, r)));
    glBindVertexArray(0);
}

VertexBatch::~VertexBatch() {
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vao);
}

BatchVertex VertexBatch::Vertex(Vector3 position, Vector2 uv, Color color) {
    const Color32 c(color);
    return {position.x, position.y, position.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
}

void VertexBatch::SetTexture(GLuint newTexture) {
    if (newTexture == texture) return;
    // The queued triangles belong to the old texture, so they must be drawn before it is replaced.
    Flush();
    texture = newTexture;
}

void VertexBatch::AddTriangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

void VertexBatch::AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
                          const BatchVertex& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void VertexBatch::Flush() {
    if (vertices.empty()) return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t bytes = vertices.size() * sizeof(BatchVertex);
    // Growing to twice the need avoids reallocating for each slightly larger batch: 100 vertices
    // of 24 bytes need 2400 and reserve 4800, enough for 200.
    if (bytes > bufferCapacity) {
        bufferCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++calls;
    // Clearing keeps the vector's memory for the next batch.
    vertices.clear();
}

} // namespace engine
