/*
 * Runs the intro screen's own frame loop. SetUp builds the script, projection, materials,
 * textures, the shared quad and the hint. Each RunFrame draws the console layer, then the throbber
 * and hint, copies the window's target to the default framebuffer and ends the frame. The console
 * layer is either drawn or, when a signature of everything it depends on matches the last drawing,
 * copied from a saved framebuffer.
 */
#include "intro/IntroScreen.h"

#include <cmath>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Backend.h"
#include "display/EndFrame.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "render/Framebuffer.h"
#include "render/IndexedMesh.h"
#include "render/Material.h"
#include "render/Texture.h"
#include "render/TransformBlock.h"
#include "render/text/TextObject.h"

namespace {

// The y of the first line while scroll is 0.
constexpr float kConsoleTop = 0.9f;
constexpr float kConsoleLeft = 0.95f;

std::unique_ptr<IndexedMesh> BuildIntroQuad()
{
    auto vertex = [](float x, float y, float u, float v) {
        Vertex out;
        out.position = glm::vec3(x, y, 0.0f);
        out.uvw = glm::vec3(u, v, 0.0f);
        out.uv = glm::vec2(u, v);
        return out;
    };
    std::vector<Vertex> vertices = {
        vertex(-0.5f, -0.5f, 0.0f, 0.0f),
        vertex(0.5f, -0.5f, 1.0f, 0.0f),
        vertex(-0.5f, 0.5f, 0.0f, 1.0f),
        vertex(0.5f, 0.5f, 1.0f, 1.0f),
    };
    // A unit quad centred on the origin with UVs 0 to 1, as two triangles sharing the diagonal
    // from vertex 0 to vertex 3; the throbber, splashes and background all draw it.
    return std::make_unique<IndexedMesh>(std::move(vertices), std::vector<uint32_t>{1, 3, 0, 0, 3, 2});
}

glm::ivec2 MainFramebufferSize()
{
    glm::ivec2 size(0, 0);
    glfwGetFramebufferSize(GetMainWindow().window, &size.x, &size.y);
    return size;
}

} // namespace

IntroScreen::IntroScreen() = default;
IntroScreen::~IntroScreen() = default;

void IntroScreen::SetUp()
{
    // Flags and scroll are reset so a set-up screen starts its loop afresh.
    skip = false;
    finished = false;
    scroll = 0.0f;
    console.clear();
    // 1
    intro.PopulateConsoleAction();

    // 2: the view is as wide as the work area's shape says.
    const ScreenArea area = GameScreenArea();
    if (area.w > 0 && area.h > 0)
        r = static_cast<float>(area.h) / static_cast<float>(area.w);
    font = LoadIntroFont(kIntroFont);

    // 3
    Transforms().model = glm::mat4(1.0f);
    Transforms().view = glm::mat4(1.0f);
    // The view spans ±1 vertically and ±1/r across: a 1920 × 1080 area gives r = 0.5625 and x from
    // about −1.78 to 1.78.
    Transforms().projection = glm::ortho(-1.0f / r, 1.0f / r, -1.0f, 1.0f, -100.0f, 100.0f);
    UploadTransforms();

    // 4
    drawMaterial = std::make_unique<Material>("SimpleDraw.vert", "SimpleDraw.frag");
    backgroundMaterial = std::make_unique<Material>("IntroBackground.vert", "IntroBackground.frag");
    backgroundMaterial->SetFloat("darkness", 0.3f);

    // 5
    for (int i = 0; i < 3; ++i)
        splashes[i] = std::make_unique<Texture>(kSplashFiles[i]);
    throbber = std::make_unique<Texture>("Assets/Throbber.png");

    // 6
    quad = BuildIntroQuad();
    intro.splash.material = drawMaterial.get();
    intro.splash.quad = quad.get();
    for (int i = 0; i < 3; ++i)
        intro.splash.pictures[i] = splashes[i].get();

    // 7
    hint = std::make_unique<TextObject>(font, std::string_view("Loading"));
    hint->SetText(u"Press space to skip!");
    hint->fontSize = 1.5f;
    hint->alignment = 1;
    hint->direction = 0;
    hint->depthTest = false;

    // 8
    const glm::ivec2 size = MainFramebufferSize();
    if (size.y > 0)
        a = static_cast<float>(size.x) / static_cast<float>(size.y);
}

void IntroScreen::RunFrame()
{
    MainWindow& window = GetMainWindow();
    Backend& backend = CurrentBackend();

    // 1
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // 2 to 6; the main window's target stays bound for everything below.
    DrawConsoleLayer();
    // 7
    glDisable(GL_DEPTH_TEST);
    const float t = static_cast<float>(backend.GetTime());
    drawMaterial->SetVec2("position", glm::vec2(0.95f * a, -0.9f));
    // The angle only ever decreases: its rate −5(1 + 0.7 cos 3t) stays between −8.5 and −1.5 per
    // second, so the throbber turns one way at a pulsing speed.
    drawMaterial->SetFloat("rotation", -5.0f * (t + 0.7f * std::sin(3.0f * t) / 3.0f));
    drawMaterial->SetVec2("scale", glm::vec2(0.05f, 0.05f));
    drawMaterial->Bind();
    throbber->BindToSlot(0);
    quad->Draw();
    // 8
    hint->Draw(glm::vec2(0.95f * a - 0.05f, -0.855f));
    // 9
    const glm::ivec2 size = MainFramebufferSize();
    if (window.framebuffer)
        glBlitNamedFramebuffer(window.framebuffer->id, 0, 0, 0, size.x, size.y, 0, 0, size.x, size.y,
                               GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, size.x, size.y);
    // 10
    EndFrame();
}

void IntroScreen::DrawConsoleLayer()
{
    MainWindow& window = GetMainWindow();
    Backend& backend = CurrentBackend();
    // Desktop copy, then the background material over it with alpha blending for the darkening.
    auto drawBase = [&] {
        CopyDesktopToMainTarget();
        if (window.framebuffer)
            window.BindRenderTarget();
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        backgroundMaterial->Bind();
        quad->Draw();
    };
    // Space is polled once a frame; setting skip ends the loop after this frame.
    auto stepAndKeys = [&] {
        // 4: a splash step draws its picture here.
        if (intro.RunIntroStep(console))
            finished = true;
        // 5
        if (backend.GetKey(window.window, GLFW_KEY_SPACE) == GLFW_PRESS)
            skip = true;
    };

    // Kept only where a copy stands for the drawing exactly: a step that may
    // draw comes between the darkening and the console, and where the desktop
    // leaves part of the target uncovered, last frame's pixels show through.
    Framebuffer* target = window.framebuffer.get();
    if (!ImageReuse() || !target || intro.StepMayDraw() || !DesktopCoversMainTarget()) {
        // Forgetting the signature makes the next reusable frame draw and save afresh.
        layerSignature = DrawSignature::Unknown();
        drawBase();
        stepAndKeys();
        DrawConsole(console, -kConsoleLeft / r, scroll);
        return;
    }

    // The lines' steps only change the lines, so they may come first.
    stepAndKeys();
    // The scroll before this frame's DrawConsole or ScrollConsole moves it, which is what the
    // signature must describe.
    const float drawnAt = scroll;
    // A saved layer of another size, or any change to scroll, view shape, desktop, material, quad
    // or lines, forces a redraw.
    if (layer && layer->size == target->size && ConsoleLayerSignature(drawnAt).Matches(layerSignature)) {
        glBlitNamedFramebuffer(layer->id, target->id, 0, 0, target->size.x, target->size.y, 0, 0, target->size.x,
                               target->size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        NoteMainTargetWritten();
        window.BindRenderTarget();
        // The state the drawing would have left for the throbber and the hint.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Advances scroll exactly as DrawConsole would have, so the next frame sees the same
        // layout on either path.
        ScrollConsole(console, scroll);
        ++keptFrames;
        return;
    }
    drawBase();
    DrawConsole(console, -kConsoleLeft / r, scroll);
    // Made, or remade after a resize, at the target's size so the 1:1 copies fit.
    if (!layer || layer->size != target->size) {
        Framebuffer::Description description;
        description.size = target->size;
        description.attachments = {{GL_RGBA, GL_UNSIGNED_BYTE, Framebuffer::Color0}};
        layer = std::make_unique<Framebuffer>(description);
    }
    glBlitNamedFramebuffer(target->id, layer->id, 0, 0, target->size.x, target->size.y, 0, 0, target->size.x,
                           target->size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    window.BindRenderTarget();
    // Signed after drawing: the lines hold the layout they were drawn with.
    layerSignature = ConsoleLayerSignature(drawnAt);
}

DrawSignature IntroScreen::ConsoleLayerSignature(float atScroll) const
{
    // Everything the layer's pixels depend on: scroll, view shape, the desktop texture and its
    // change count, the darkening material, the quad and every line.
    DrawSignature signature;
    signature.Add(atScroll);
    signature.Add(r);
    signature.Add(DesktopTexture());
    signature.Add(TextureContentChanges());
    signature.AddMaterial(*backgroundMaterial);
    signature.Add(quad.get());
    signature.Add(console.size());
    for (const auto& line : console)
        SignTextObject(signature, *line);
    return signature;
}

void ScrollConsole(const ConsoleLines& lines, float& scroll)
{
    // With scroll 0 the 27th line would sit at 0.9 − 26 × 0.075 = −1.05, so scroll becomes −0.075
    // and next frame that line is at −0.975.
    float y = kConsoleTop - scroll;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (y <= -1.0f)
            scroll -= kConsoleLineStep;
        else
            y -= kConsoleLineStep;
    }
}

void DrawConsole(ConsoleLines& lines, float left, float& scroll)
{
    float y = kConsoleTop - scroll;
    for (auto& line : lines) {
        line->Draw(glm::vec2(left, y));
        // Once y is at or below −1 it stops moving, so any later lines this frame draw at that
        // same y and each adds another step of scroll.
        if (y <= -1.0f)
            scroll -= kConsoleLineStep;
        else
            y -= kConsoleLineStep;
    }
}

void RunIntroScreen()
{
    // Gone when the screen ends, while its GL context is still there.
    IntroScreen screen;
    screen.SetUp();
    while (screen.Running())
        screen.RunFrame();
}
