/*
 * Tests shader building through GetShader, which reads stage files under shaders/, compiles and
 * links them, and caches the result so one Shader object is shared. The cache key is the sorted
 * list of paths. A failed build is still cached and handed out, with linked false. Compiler and
 * linker text goes to stderr, framed by lines of 35 equals signs, while the log gets only short
 * lines. ReadStageFile strips a byte-order mark and non-ASCII bytes, and a file that cannot be
 * opened is retried until FileOpenGiveUpSeconds has passed.
 */
#include <chrono>

#include <GL/glew.h>

#include "GpuTestSupport.h"
#include "render/FileOpenRetry.h"
#include "render/Material.h"
#include "render/Shader.h"
#include "support/LogCapture.h"

using namespace gputest;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Frames the compiler or linker text on the console; each frame line includes its trailing
// newline.
const std::string kSeparator = std::string(35, '=') + "\n";

// Stage paths are given bare here; the shaders/ prefix appears in the built Shader's files.
ShaderStageFiles VertFrag(const std::string& vert, const std::string& frag)
{
    return {{GL_VERTEX_SHADER, vert}, {GL_FRAGMENT_SHADER, frag}};
}

class ShaderTest : public IsolatedFolderTest {};

} // namespace

TEST_F(ShaderTest, BuildsOnceAndSharesAcrossRequestsAndStageOrders)
{
    WriteStage("a.glsl", kPlainVertex);
    WriteStage("b.glsl", kPlainFragment);
    LogCapture log;
    Shader* first = GetShader(VertFrag("a.glsl", "b.glsl"));
    ASSERT_TRUE(first->linked);
    EXPECT_EQ(first->files.at(GL_VERTEX_SHADER), "shaders/a.glsl");
    EXPECT_EQ(first->files.at(GL_FRAGMENT_SHADER), "shaders/b.glsl");
    // Fragment before vertex: the map is ordered by the stage enum.
    EXPECT_EQ(log.Count("Shader Compiled with Files | shaders/b.glsl | shaders/a.glsl | ID: "
                        + std::to_string(first->program) + "\n", LOG_LEVEL_LOG),
              1);

    EXPECT_EQ(GetShader(VertFrag("a.glsl", "b.glsl")), first);
    // The key is the sorted list of paths, so the same files under swapped stages share it.
    EXPECT_EQ(GetShader(VertFrag("b.glsl", "a.glsl")), first);
    // Only the first build logs; the two cache hits add nothing, so the log still holds one line.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ShaderTest, MissingStageFileEndsTheBuildWithOneError)
{
    WriteStage("present.frag", kPlainFragment);
    WriteStage("plain.vert", kPlainVertex);
    Shader* working = GetShader(VertFrag("plain.vert", "present.frag"));
    ASSERT_TRUE(working->linked);
    LogCapture log;
    Shader* shader = GetShader(VertFrag("absent.vert", "present.frag"));
    EXPECT_FALSE(shader->linked);
    // A missing file leaves a single error and nothing else: no compile-failure line and no
    // closing line, unlike a compile error.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_ERROR);
    EXPECT_EQ(log.Lines()[0].message, "File shaders/absent.vert Does not exist!");
    // Still cached and handed out.
    EXPECT_EQ(GetShader(VertFrag("absent.vert", "present.frag")), shader);

    // A material on it records nothing and binds program 0.
    Material material(shader);
    // Setters on an unlinked shader record no uniforms.
    material.SetFloat("Alpha", 1.0f);
    material.SetVec4("Tint", {1, 1, 1, 1});
    EXPECT_TRUE(material.uniforms.empty());
    // A real program is made current first, so the check can tell that Bind switched to program 0
    // rather than leaving the current program alone.
    glUseProgram(working->program);
    material.Bind();
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
}

TEST_F(ShaderTest, CompileErrorGoesToTheConsoleFramedBySeparators)
{
    WriteStage("broken.vert", "#version 430 core\nvoid main() { this is not glsl; }\n");
    WriteStage("plain.frag", kPlainFragment);
    LogCapture log;
    // The compiler text goes to the console rather than the log, so stderr is captured.
    testing::internal::CaptureStderr();
    Shader* shader = GetShader(VertFrag("broken.vert", "plain.frag"));
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(shader->linked);
    const std::string head = "Shader Stage (shaders/broken.vert) Failed to Compile:\n" + kSeparator;
    ASSERT_THAT(console, HasSubstr(head));
    // Searching only after the heading checks that the driver's message, expected to contain the
    // word error, and a closing separator both follow it.
    const std::string afterHead = console.substr(console.find(head) + head.size());
    EXPECT_THAT(afterHead, HasSubstr("error"));
    EXPECT_THAT(afterHead, HasSubstr(kSeparator));
    // The fragment stage compiled, so only the vertex stage is reported.
    EXPECT_THAT(console, testing::Not(HasSubstr("shaders/plain.frag) Failed to Compile")));
    EXPECT_EQ(log.Count("Failure to compile shader", LOG_LEVEL_ERROR), 1);
    // The closing line comes after failed builds as well.
    EXPECT_EQ(log.Count("Shader Compiled with Files | shaders/plain.frag | shaders/broken.vert | ID: "
                        + std::to_string(shader->program) + "\n", LOG_LEVEL_LOG),
              1);
    // The collected text stays out of the log.
    EXPECT_FALSE(log.Contains("Failed to Compile"));
}

TEST_F(ShaderTest, LinkErrorNamesEveryPathFollowedByAComma)
{
    // Each stage compiles alone; the fragment stage has no main to link.
    WriteStage("sprite.vert", kPlainVertex);
    // This compiles as a fragment stage but defines paint instead of main, so only linking fails.
    WriteStage("sprite.frag", "#version 430 core\nout vec4 c;\nvoid paint() { c = vec4(1); }\n");
    LogCapture log;
    testing::internal::CaptureStderr();
    Shader* shader = GetShader(VertFrag("sprite.vert", "sprite.frag"));
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(shader->linked);
    // The console also carries the log's own coloured lines; the collected text is one block.
    const std::string head = "Program Failed to Link (shaders/sprite.frag, shaders/sprite.vert, ):\n" + kSeparator;
    ASSERT_THAT(console, HasSubstr(head));
    const std::string rest = console.substr(console.find(head) + head.size());
    ASSERT_THAT(rest, HasSubstr(kSeparator));
    // The text between the heading and the next separator must mention main, the missing entry
    // point.
    EXPECT_THAT(rest.substr(0, rest.find(kSeparator)), HasSubstr("main"));
    EXPECT_THAT(console, testing::Not(HasSubstr("Failed to Compile")));
    // A link failure is logged with the same message as a compile failure.
    EXPECT_EQ(log.Count("Failure to compile shader", LOG_LEVEL_ERROR), 1);
}

TEST_F(ShaderTest, EmptyStageFileIsAReadFailure)
{
    WriteStage("empty.frag", "");
    WriteStage("plain.vert", kPlainVertex);
    LogCapture log;
    testing::internal::CaptureStderr();
    Shader* shader = GetShader(VertFrag("plain.vert", "empty.frag"));
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(shader->linked);
    // The read-failure line is followed directly by the compile-failure heading, so an empty read
    // still goes through compilation and its reporting.
    EXPECT_THAT(console, HasSubstr("Shader File (shaders/empty.frag) Read failure\n"
                                   "Shader Stage (shaders/empty.frag) Failed to Compile:\n"));
    EXPECT_EQ(log.Count("Failure to compile shader", LOG_LEVEL_ERROR), 1);
}

TEST_F(ShaderTest, ByteOrderMarkAndNonAsciiCommentsAreStripped)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string vertex = bom + "#version 430 core\n// Geister \xC3\xBC" "berall \xE2\x80\x94 \xF0\x9F\x91\xBB\n"
        + std::string(kPlainVertex).substr(std::string("#version 430 core\n").size());
    WriteStage("bom.vert", vertex);
    WriteStage("bom.frag", bom + kPlainFragment);

    const std::optional<std::string> text = ReadStageFile("shaders/bom.vert");
    ASSERT_TRUE(text.has_value());
    // Each non-ASCII byte is dropped, not replaced, so neighbouring words close up and two spaces
    // remain where a character stood between spaces.
    EXPECT_THAT(*text, StartsWith("#version 430 core\n// Geister berall  \n"));
    for (char c : *text)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);

    LogCapture log;
    EXPECT_TRUE(GetShader(VertFrag("bom.vert", "bom.frag"))->linked);
    EXPECT_EQ(log.Count("Failure to compile shader"), 0);
}

TEST_F(ShaderTest, StageFileThatNeverOpensGivesUpAfterABoundedWait)
{
    WriteStage("plain.frag", kPlainFragment);
    // When no unopenable file can be made on this system, the test is skipped rather than failed.
    if (!MakeUnopenableFile("shaders/locked.vert"))
        GTEST_SKIP() << "no way to make an unreadable file here";
    LogCapture log;
    // A steady clock keeps wall-clock adjustments out of the measured wait.
    const auto start = std::chrono::steady_clock::now();
    Shader* shader = GetShader(VertFrag("locked.vert", "plain.frag"));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_FALSE(shader->linked);
    // One warning when the first open fails, then one error when the wait ends.
    EXPECT_EQ(log.Count("Shader stage file (shaders/locked.vert) could not be opened. waiting until release.",
                        LOG_LEVEL_WARNING),
              1);
    EXPECT_EQ(log.Count("Shader stage file (shaders/locked.vert) could not be opened. giving up.", LOG_LEVEL_ERROR), 1);
    // Giving up ends the build before the closing line that compile and link failures still log.
    EXPECT_FALSE(log.Contains("Shader Compiled with Files"));
    // About the default two seconds, never forever.
    EXPECT_GE(waited, FileOpenGiveUpSeconds() - 0.1);
    EXPECT_LT(waited, FileOpenGiveUpSeconds() + 3.0);
}
