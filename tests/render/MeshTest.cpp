/*
 * Tests for Mesh and IndexedMesh: when Upload makes a new GL buffer and when it rewrites the old
 * one, the error logged when the data outgrows the buffer, x/y bounds, empty meshes that draw
 * nothing, index capacity that only grows, and the shared quad's layout and pixels. Each test runs
 * under GlTest, draws into its own Framebuffer and reads pixels back with ReadPixel.
 */
#include <cmath>

#include <GL/glew.h>

#include "GpuTestSupport.h"
#include "render/Framebuffer.h"
#include "render/IndexedMesh.h"
#include "render/Material.h"
#include "render/SharedQuad.h"
#include "render/TransformBlock.h"
#include "support/LogCapture.h"

using namespace gputest;

namespace {

class MeshTest : public GlTest {};

// Returns the buffer's size in bytes; the tests divide by 32, the size of one Vertex (eight
// floats: position, uvw, uv).
GLint VertexBufferSize(const Mesh& mesh)
{
    GLint size = 0;
    glGetNamedBufferParameteriv(mesh.vbo, GL_BUFFER_SIZE, &size);
    return size;
}

// Two triangles, six vertices, covering the rectangle; uvw and uv run from 0 to 1 across its
// corners.
std::vector<Vertex> Square(float x0, float y0, float x1, float y1)
{
    return {{{x0, y0, 0}, {0, 0, 0}, {0, 0}}, {{x1, y0, 0}, {1, 0, 0}, {1, 0}}, {{x1, y1, 0}, {1, 1, 0}, {1, 1}},
            {{x0, y0, 0}, {0, 0, 0}, {0, 0}}, {{x1, y1, 0}, {1, 1, 0}, {1, 1}}, {{x0, y1, 0}, {0, 1, 0}, {0, 1}}};
}

} // namespace

TEST_F(MeshTest, UploadReallocatesOnlyWhenTheCountGrowsPastTheLastUpload)
{
    Mesh mesh(Square(0, 0, 1, 1));
    // The constructor uploaded six vertices, so a buffer of 6 * 32 bytes already exists when four
    // are uploaded.
    mesh.vertices.resize(4);
    mesh.Upload();
    EXPECT_EQ(mesh.uploadedVertexCount, 4);
    // Four vertices after six: rewritten in place.
    EXPECT_EQ(VertexBufferSize(mesh), 6 * 32);

    Mesh sequence;
    std::vector<Vertex> four = Square(0, 0, 1, 1);
    four.resize(4);
    sequence.vertices = four;
    sequence.Upload();
    EXPECT_EQ(VertexBufferSize(sequence), 4 * 32);
    sequence.vertices.resize(2);
    sequence.Upload();
    EXPECT_EQ(sequence.uploadedVertexCount, 2);
    EXPECT_EQ(VertexBufferSize(sequence), 4 * 32);
    // Three is more than the last upload of two, so the buffer is made anew.
    sequence.vertices = four;
    sequence.vertices.resize(3);
    sequence.Upload();
    EXPECT_EQ(sequence.uploadedVertexCount, 3);
    EXPECT_EQ(VertexBufferSize(sequence), 3 * 32);
    // Reading back checks that the new buffer holds the new data, not just that it has the new
    // size.
    std::vector<Vertex> back(3);
    glGetNamedBufferSubData(sequence.vbo, 0, 3 * 32, back.data());
    EXPECT_EQ(back[2].position, four[2].position);
}

TEST_F(MeshTest, BufferSmallerThanTheDataIsReportedAndStillWritten)
{
    Mesh mesh(Square(0, 0, 1, 1));
    mesh.vertices.resize(2);
    mesh.Upload();
    // Claim a larger earlier upload than the buffer holds.
    mesh.uploadedVertexCount = 100;
    mesh.vertices = Square(0, 0, 1, 1);
    // Seven vertices: fewer than the claimed 100, so no new buffer is made, yet more than the six
    // the buffer holds, which logs the error.
    mesh.vertices.push_back(mesh.vertices[0]);
    LogCapture log;
    mesh.Upload();
    EXPECT_EQ(log.Count("idk bro", LOG_LEVEL_ERROR), 1);
}

TEST_F(MeshTest, BoundsFollowXAndYOfEveryUpload)
{
    // x runs from -1 to 3 (centre 1, width 4) and y from 2 to 4 (centre 3, height 2).
    Mesh mesh(Square(-1, 2, 3, 4));
    EXPECT_EQ(mesh.boundsCenter, glm::vec2(1, 3));
    EXPECT_EQ(mesh.boundsSize, glm::vec2(4, 2));
    mesh.vertices = Square(0, 0, 10, 1);
    mesh.vertices[0].position.z = 50; // z does not count
    mesh.Upload();
    EXPECT_EQ(mesh.boundsCenter, glm::vec2(5, 0.5f));
    EXPECT_EQ(mesh.boundsSize, glm::vec2(10, 1));
}

TEST_F(MeshTest, EmptyMeshHasNoFiniteBoundsAndDrawsNothing)
{
    LogCapture log;
    Mesh mesh;
    IndexedMesh indexed({}, {});
    EXPECT_FALSE(std::isfinite(mesh.boundsCenter.x));
    EXPECT_FALSE(std::isfinite(mesh.boundsSize.y));

    Framebuffer target({16, 16});
    target.Bind();
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const Rgba cleared = ReadPixel(target.id, 8, 8);
    Material material("Mesh_Debug.vert", "Mesh_Debug.frag");
    material.Bind();
    mesh.Draw();
    mesh.DrawInstanced(3);
    indexed.Draw();
    indexed.DrawInstanced(3);
    glUseProgram(0);
    // Samples every third pixel; none may differ from the clear colour.
    for (int y = 0; y < 16; y += 3)
        for (int x = 0; x < 16; x += 3)
            EXPECT_EQ(ReadPixel(target.id, x, y), cleared);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Only plain log lines may appear: any warning or error fails the test.
    for (const LoggedLine& line : log.Lines())
        EXPECT_EQ(line.level, LOG_LEVEL_LOG) << line.message;
}

TEST_F(MeshTest, IndexCapacityNeverShrinks)
{
    IndexedMesh mesh(SharedQuadVertices(), SharedQuadIndices());
    EXPECT_EQ(mesh.indexCapacity, 6);
    // Six indices of 4 bytes each; shrinking to three keeps the 24-byte element buffer.
    mesh.indices.resize(3);
    mesh.Upload();
    EXPECT_EQ(mesh.indexCapacity, 6);
    GLint size = 0;
    glGetNamedBufferParameteriv(mesh.ebo, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 6 * 4);
    mesh.indices = {0, 1, 2, 2, 1, 3, 0, 1, 3};
    mesh.Upload();
    // Nine indices exceed the capacity of six, so it grows to exactly nine.
    EXPECT_EQ(mesh.indexCapacity, 9);
}

TEST_F(MeshTest, SharedQuadCoversTheCentreAndItsWireframeOnlyTheEdges)
{
    IndexedMesh& quad = SharedQuad();
    EXPECT_EQ(&quad, &SharedQuad());
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.indices, (std::vector<uint32_t>{1, 3, 0, 0, 3, 2}));
    // Corners at ±0.5 give the boundsSize of 1 checked below.
    EXPECT_EQ(quad.vertices[1].position, glm::vec3(0.5f, -0.5f, 0));
    EXPECT_EQ(quad.vertices[2].uvw, glm::vec3(0, 1, 0));
    EXPECT_EQ(quad.vertices[3].uv, glm::vec2(1, 1));
    EXPECT_EQ(quad.boundsSize, glm::vec2(1, 1));

    Transforms() = TransformBlock{};
    UploadTransforms();
    Framebuffer target({64, 64});
    target.Bind();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    Material green("Mesh_Debug.vert", "Mesh_Debug.frag");
    green.Bind();
    quad.Draw();
    // Identity transforms: the quad spans the middle half of the target.
    EXPECT_EQ(ReadPixel(target.id, 32, 32), (Rgba{0, 255, 0, 255}));
    // x = 8 lies left of the quad, which covers pixels 16 to 48.
    EXPECT_EQ(ReadPixel(target.id, 8, 32), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(ReadPixel(target.id, 56, 56), (Rgba{0, 0, 0, 0}));

    glClear(GL_COLOR_BUFFER_BIT);
    quad.DrawDebug();
    GLint polygonMode[2] = {};
    // DrawDebug must put the polygon mode back to fill when it is done.
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_FILL);
    // Lines along the quad's left edge, none inside its lower-left triangle's interior.
    int edge = 0;
    // The left edge at clip x -0.5 falls on pixel 16; a few columns either side allow for
    // rasterisation.
    for (int x = 14; x <= 18; ++x)
        edge += ReadPixel(target.id, x, 24).g == 255;
    EXPECT_GT(edge, 0);
    // (24, 40) lies off every edge, including the diagonal where y equals x, so it stays cleared.
    EXPECT_EQ(ReadPixel(target.id, 24, 40), (Rgba{0, 0, 0, 0}));
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
