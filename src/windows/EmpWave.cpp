/*
 * Keeps one warp post effect in step with the shared EMP wave state in Windows(). AttachEmpWave
 * registers the warp and puts the wave at rest, StartEmpWave only raises the running flag, and
 * UpdateEmpWave runs once per frame. UpdateEmpWave first pushes the current progress and epicentre
 * into the warp and only then advances or rests the progress, so the warp shows the value from
 * before this frame's step.
 */
#include "windows/EmpWave.h"

#include "ecs/Entity.h"
#include "base/FrameState.h"
#include "render/RenderTarget.h"
#include "render/WarpPost.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowsState.h"

namespace {

// The wave's own warp: it lets go of EmpWave when its chain destroys it.
class EmpWavePost final : public WarpPost {
public:
    // Clears the shared pointer only while it still names this warp and the windows state still
    // exists, so a warp registered later stays registered.
    ~EmpWavePost() override
    {
        if (WindowsState* windows = WindowsIfAny(); windows && windows->EmpWave == this)
            windows->EmpWave = nullptr;
    }
};

// Maps stored progress to the shader's value: rest 0.173 gives -0.481 and end 0.7 gives 1.1.
float ShownProgress(float t) { return t * 3.0f - 1.0f; }

} // namespace

WarpPost* AttachEmpWave(IPostProcessAttachable& owner)
{
    WarpPost* warp = nullptr;
    // The first wave warp already on the chain is reused, so repeated calls never stack warps.
    for (auto& effect : owner.effects)
        if (auto* wave = dynamic_cast<EmpWavePost*>(effect.get()); wave && !warp)
            warp = wave;
    if (!warp)
        warp = owner.AttachPostProcess<EmpWavePost>();
    WindowsState& windows = Windows();
    windows.EmpWave = warp;
    windows.EmpWaveProgress = kEmpWaveRestProgress;
    windows.EmpWaveRunning = false;
    warp->progress = windows.EmpWaveProgress;
    warp->material.SetFloat("Progress", ShownProgress(windows.EmpWaveProgress));
    warp->SetFalloffStrength(4.0f);
    warp->SetFalloffContrast(2.0f);
    return warp;
}

void StartEmpWave() { Windows().EmpWaveRunning = true; }

void UpdateEmpWave()
{
    WindowsState& windows = Windows();
    if (WarpPost* warp = windows.EmpWave) {
        warp->progress = windows.EmpWaveProgress;
        warp->material.SetFloat("Progress", ShownProgress(windows.EmpWaveProgress));

        const GameWindow* empWindow = GameWindowManager::Get().FindWindow("EMPWindow");
        const glm::ivec2 screen = MainScreenSize();
        if (empWindow && empWindow->camera && empWindow->camera->entity && screen.x > 0 && screen.y > 0) {
            const glm::vec2 pixel = empWindow->WorldToScreenPixels(empWindow->camera->entity->transform.WorldPosition());
            // Pixels to -1..1 with y up: on a 1920 x 1080 screen, pixel (960, 270) gives (0, 0.5).
            glm::vec2 epicenter{pixel.x * 2.0f / float(screen.x) - 1.0f, 1.0f - pixel.y * 2.0f / float(screen.y)};
            // The centre itself is nudged aside: the ring has no direction there.
            if (epicenter.x == 0.0f && epicenter.y == 0.0f)
                epicenter = {0.01f, 0.01f};
            warp->epicenter = epicenter;
            warp->material.SetVec2("u_Epicenter", epicenter);
        }
    }

    if (windows.EmpWaveRunning) {
        // Going from 0.173 to 0.7 at deltaTime / 3 takes about 1.58 seconds. The frame that passes
        // 0.7 clears the flag; the next call shows that last value once and then rests.
        windows.EmpWaveProgress += static_cast<float>(Frame().deltaTime) / 3.0f;
        windows.EmpWaveRunning = windows.EmpWaveProgress < kEmpWaveEndProgress;
    } else {
        windows.EmpWaveProgress = kEmpWaveRestProgress;
    }
}
