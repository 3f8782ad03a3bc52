#include "display/GameDisplay.h"

#include <GL/glew.h>

#include "base/Context.h"
#include "render/Texture.h"

GameDisplay::GameDisplay() = default;

GameDisplay::~GameDisplay()
{
    // The window's targets and effects first: they draw with the shared programs.
    mainWindow.reset();
    presentedImage = nullptr;
    desktopTexture.reset();
    // Non-zero names exist only where GL was set up.
    if (desktopReadFramebuffer)
        glDeleteFramebuffers(1, &desktopReadFramebuffer);
    if (frameBlockBuffer)
        glDeleteBuffers(1, &frameBlockBuffer);
}

GameDisplay& CurrentDisplay() { return *Ctx().display; }
