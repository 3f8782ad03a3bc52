/*
 * Adds an index buffer to Mesh's vertex array: the base is built without an upload, the index
 * buffer is recorded in the vertex array, and one Upload then sends the vertices and then the
 * indices. Draws use the count last sent, not indices.size().
 */
#include "render/IndexedMesh.h"

#include <GL/glew.h>

IndexedMesh::IndexedMesh(std::vector<Vertex> initialVertices, std::vector<uint32_t> initialIndices)
    : Mesh(std::move(initialVertices), NoUpload{})
{
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    // Binding the element buffer while vao is bound stores it in that vertex array, so each later
    // bind of vao brings it back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBindVertexArray(0);
    indices = std::move(initialIndices);
    Upload();
}

IndexedMesh::~IndexedMesh() { glDeleteBuffers(1, &ebo); }

void IndexedMesh::Upload()
{
    Mesh::Upload();
    const int count = static_cast<int>(indices.size());
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(count) * sizeof(uint32_t);
    glBindVertexArray(vao);
    // Grows only: with a capacity of 6, 12 indices reallocate to 12, and a later 6 overwrite just
    // the first 24 bytes.
    if (count > indexCapacity) {
        indexCapacity = count;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, indices.data(), GL_STATIC_DRAW);
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, bytes, indices.data());
    }
    uploadedIndexCount = count;
    glBindVertexArray(0);
}

void IndexedMesh::Draw()
{
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, uploadedIndexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void IndexedMesh::DrawInstanced(int instances)
{
    glBindVertexArray(vao);
    glDrawElementsInstanced(GL_TRIANGLES, uploadedIndexCount, GL_UNSIGNED_INT, nullptr, instances);
    glBindVertexArray(0);
}
