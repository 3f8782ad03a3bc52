/*
 * Builds, places, hit-tests and draws title-bar buttons. GetModelMatrix is the one placement that
 * both ContainsPoint and DrawButton use. It is derived on each call from the owner's current
 * position and half-extent and the main screen's aspect, so a button follows its window without
 * being updated. AddCloseButton sizes and places a button from the manager's title band.
 */
#include "windows/GameWindowButton.h"

#include <algorithm>

#include <GL/glew.h>

#include "platform/Input.h"
#include "resources/ResourceCache.h"
#include "render/Shader.h"
#include "render/SharedQuad.h"
#include "render/TextureResource.h"
#include "render/TransformBlock.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

GameWindowButton::GameWindowButton(GameWindow* owner_, const std::string& normalTexture, const std::string& overTexture,
                                   const std::string& clickTexture, Callbacks callbacks, glm::vec2 offset_,
                                   glm::vec2 size_, glm::vec2 anchor_)
    : owner(owner_), OnClick(std::move(callbacks.OnClick)), OnOverEntry(std::move(callbacks.OnOverEntry)),
      OnOver(std::move(callbacks.OnOver)), OnOverExit(std::move(callbacks.OnOverExit)),
      onHeld(std::move(callbacks.onHeld)), onReleaseOver(std::move(callbacks.onReleaseOver)),
      onReleaseOut(std::move(callbacks.onReleaseOut)), offset(offset_), size(size_), anchor(anchor_)
{
    program = GetShader({{GL_VERTEX_SHADER, "GW_Button.vert"}, {GL_FRAGMENT_SHADER, "GW_Button.frag"}});
    // A picture that fails to load, or is cached as another kind, leaves its pointer null, and
    // DrawButton then draws nothing in that state.
    GetResource(normalTexture, normal);
    GetResource(overTexture, over);
    GetResource(clickTexture, click);
}

glm::mat4 GameWindowButton::GetModelMatrix() const
{
    const glm::ivec2 screen = MainScreenSize();
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
    const glm::vec2 p = owner->position;
    const glm::vec2 r = owner->relativeSize;
    glm::mat4 model(1.0f);
    model[0][0] = size.x;
    // Height is scaled by the aspect so that equal sizes are equal pixels: at 1920 x 1080, size
    // 0.03 spans 0.03 x 960 and 0.0533 x 540, both 28.8 pixels.
    model[1][1] = size.y * aspect;
    // The anchor picks a point of the content rectangle in half-extents, before the offset is
    // added; (1, 1) is its top-right corner.
    model[3] = glm::vec4(r.x * anchor.x + p.x + offset.x, r.y * anchor.y + p.y + offset.y, 0.0f, 1.0f);
    return model;
}

bool GameWindowButton::ContainsPoint(glm::vec2 point) const
{
    // Into the button's own space: the inverse of the scale part, after
    // taking the translation off.
    const glm::mat4 model = GetModelMatrix();
    const glm::mat3 inverseLinear = glm::inverse(glm::mat3(model));
    const glm::vec3 local = inverseLinear * (glm::vec3(point, 0.0f) - glm::vec3(model[3]));
    // The quad spans -0.5..0.5 in its own space, and points on the edge count as inside.
    return local.x >= -0.5f && local.x <= 0.5f && local.y >= -0.5f && local.y <= 0.5f;
}

bool GameWindowButton::ContainsCursor() const { return ContainsPoint(GetCursorPosition()); }

void GameWindowButton::DrawButton() const
{
    Transforms().model = GetModelMatrix();
    UploadTransforms();
    glUseProgram(program && program->linked ? program->program : 0);
    // Any state other than clicked or over shows the normal picture.
    const TextureResource* picture = state == BUTTON_CLICKED ? click : state == BUTTON_OVER ? over : normal;
    if (picture && picture->texture) {
        picture->texture->BindToSlot(0);
        SharedQuad().Draw();
    }
    glUseProgram(0);
}

GameWindowButton& AddCloseButton(GameWindow& window)
{
    GameWindowButton::Callbacks callbacks;
    callbacks.OnClick = [](GameWindowButton& button) { button.owner->isOpen = false; };
    // Centred in a square of the title band's height at the band's right
    // end: inside the title bar and clear of the frame's corner on every
    // window size. At most 0.03 wide, and within the band's inner rows (the
    // top and bottom tenth are its outline).
    const float band = GameWindowManager::Get().TitleBandHeight(window);
    const glm::ivec2 screen = MainScreenSize();
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
    // Example: band 0.04 at aspect 16:9 gives side 0.0169. Its height of 0.03 is three quarters of
    // the band, leaving an eighth above and below, clear of the outline tenths.
    const float side = std::min(0.03f, 0.75f * band / aspect);
    // The offset puts the centre half a band, measured in pixels, left of the right edge and half
    // a band up into the title bar.
    window.buttons.emplace_back(&window, "Close.png", "Close_Over.png", "Close_Click.png", std::move(callbacks),
                                glm::vec2(-band / (2.0f * aspect), band / 2.0f), glm::vec2(side, side),
                                glm::vec2(1.0f, 1.0f));
    return window.buttons.back();
}
