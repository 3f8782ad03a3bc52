// A mesh drawn through an index buffer (recorded in its vertex array).
#pragma once
#include "render/Mesh.h"

class IndexedMesh : public Mesh {
public:
    IndexedMesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    ~IndexedMesh() override;

    // The vertices as Mesh does, then the indices; the index buffer never shrinks.
    void Upload() override;
    void Draw() override;
    void DrawInstanced(int instances) override;

    uint32_t ebo = 0;
    int indexCapacity = 0;
    std::vector<uint32_t> indices;

private:
    // What the GPU holds, so a draw never reads past it when `indices` grew unsent.
    int uploadedIndexCount = 0;
};
