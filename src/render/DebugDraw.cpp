// Wireframe overlay of any mesh, drawn with the "Mesh_Debug" program (which
// reads only the transform block).
#include <GL/glew.h>

#include "render/GpuResources.h"
#include "render/Material.h"
#include "render/Mesh.h"

void Mesh::DrawDebug()
{
    std::unique_ptr<Material>& debugMaterial = Gpu().debugMaterial;
    if (!debugMaterial)
        debugMaterial = std::make_unique<Material>("Mesh_Debug.vert", "Mesh_Debug.frag");
    debugMaterial->Bind();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    Draw();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
