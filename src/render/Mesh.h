// A vertex array with its vertex buffer; the vertices stay in CPU memory so an
// owner can edit them and Upload again.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "render/Vertex.h"

class Mesh {
public:
    Mesh();
    // Creates the vertex array and buffer and uploads the vertices.
    explicit Mesh(std::vector<Vertex> vertices);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    virtual ~Mesh();

    // Sends `vertices` to the GPU, reusing the buffer unless the count grew,
    // and recomputes the bounds.
    virtual void Upload();
    virtual void Draw();
    virtual void DrawInstanced(int instances);
    // Wireframe overlay with the "Mesh_Debug" program.
    virtual void DrawDebug();

    std::vector<Vertex> vertices;
    int uploadedVertexCount = 0;
    uint32_t vao = 0;
    uint32_t vbo = 0;
    // Rectangle of the vertices' x and y (infinite or NaN while empty).
    glm::vec2 boundsCenter{0.0f};
    glm::vec2 boundsSize{0.0f};

protected:
    struct NoUpload {};
    // Creates the vertex array and buffer but uploads nothing (for derived kinds).
    Mesh(std::vector<Vertex> vertices, NoUpload);
};
