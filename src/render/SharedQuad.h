// The unit quad (-0.5..0.5, uv 0..1) shared by sprites, text, particles, post
// effects and the window renderer. Built once at start-up.
#pragma once
#include <cstdint>
#include <vector>

#include "render/IndexedMesh.h"

// The quad's four vertices and six indices (two counter-clockwise triangles),
// for owners that build their own copy.
const std::vector<Vertex>& SharedQuadVertices();
const std::vector<uint32_t>& SharedQuadIndices();

// Builds the shared quad (start-up; later calls do nothing).
void BuildSharedQuad();
// The shared quad; built on first use if start-up has not done it.
IndexedMesh& SharedQuad();
