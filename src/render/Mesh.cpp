/*
 * Owns a vertex array and its buffer, laid out once at construction: position at attribute 0, uvw
 * at 1 and uv at 2, all read from the interleaved Vertex struct. Upload recomputes the x/y bounds
 * and then sends the vertices. Draws use the count last uploaded.
 */
#include "render/Mesh.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include <GL/glew.h>

#include "base/Log.h"

Mesh::Mesh() : Mesh(std::vector<Vertex>{}) {}

// Derived kinds use the NoUpload constructor and call Upload themselves, since a virtual call made
// here reaches only Mesh::Upload.
Mesh::Mesh(std::vector<Vertex> initial) : Mesh(std::move(initial), NoUpload{}) { Upload(); }

Mesh::Mesh(std::vector<Vertex> initial, NoUpload)
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    // Each attribute pointer records the buffer bound to GL_ARRAY_BUFFER, so vbo must be bound
    // before they are set.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uvw)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
    vertices = std::move(initial);
}

Mesh::~Mesh()
{
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
}

void Mesh::Upload()
{
    // For x running from -1 to 3, the centre is 1 and the size 4.
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -std::numeric_limits<float>::infinity(), maxY = maxX;
    for (const Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    boundsCenter = {(minX + maxX) / 2.0f, (minY + maxY) / 2.0f};
    boundsSize = {maxX - minX, maxY - minY};

    const int count = static_cast<int>(vertices.size());
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(count) * sizeof(Vertex);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The check is against the last upload, not the buffer's size: after 6 vertices and then 4, a
    // third upload of 5 allocates again.
    if (count > uploadedVertexCount) {
        glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_STATIC_DRAW);
    } else {
        GLint held = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &held);
        if (held < bytes)
            Error("idk bro");
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    }
    uploadedVertexCount = count;
    glBindVertexArray(0);
}

void Mesh::Draw()
{
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, uploadedVertexCount);
    glBindVertexArray(0);
}

void Mesh::DrawInstanced(int instances)
{
    glBindVertexArray(vao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, uploadedVertexCount, instances);
    glBindVertexArray(0);
}
