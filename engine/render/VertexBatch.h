#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include <cstdint>
#include <epoxy/gl.h>
#include <vector>

namespace engine {

// A textured, coloured vertex for particles, trails and the UI.
struct BatchVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

// Collects textured triangles and draws them in as few calls as the textures allow. The caller
// binds the program and sets its matrix; Flush draws what is queued with the current texture.
// The buffers grow to the largest batch seen and are then reused.
class VertexBatch {
public:
    VertexBatch();
    ~VertexBatch();
    VertexBatch(const VertexBatch&) = delete;
    VertexBatch& operator=(const VertexBatch&) = delete;

    // Draws what is queued when `texture` differs from the current one, then makes it current.
    void SetTexture(GLuint texture);
    void AddTriangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
    // Two triangles: a-b-c and a-c-d.
    void AddQuad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c, const BatchVertex& d);
    void Flush();

    static BatchVertex Vertex(Vector3 position, Vector2 uv, Color color);
    // Draw calls since the last ResetStats (benchmarks).
    int drawCalls() const { return calls; }
    void ResetStats() { calls = 0; }

private:
    std::vector<BatchVertex> vertices;
    GLuint vao = 0;
    GLuint buffer = 0;
    std::size_t bufferCapacity = 0;
    GLuint texture = 0;
    int calls = 0;
};

} // namespace engine
