// The EMP shock wave: the main window's warp effect, the wave's progress and
// whether a wave is running (Windows().EmpWave, EmpWaveProgress and
// EmpWaveRunning, windows/WindowsState.h). The EMP tool starts a wave; the
// frame loop moves it on once per frame.
#pragma once

class IPostProcessAttachable;
class WarpPost;

constexpr float kEmpWaveRestProgress = 0.173f;
constexpr float kEmpWaveEndProgress = 0.7f;

// Start-up: a warp on `owner`'s chain with the wave at rest, falloff strength
// 4 and contrast 2; it becomes the engine's EmpWave. A second call on the same chain keeps
// the wave's warp it has and only sets it back to rest.
WarpPost* AttachEmpWave(IPostProcessAttachable& owner);

// Starts a wave unless one is running (a running wave is not restarted).
void StartEmpWave();

// Once per frame: the warp shows the current progress from the epicentre
// (the "EMPWindow" camera's place on the main window; without that window or
// its camera the last epicentre stays), then a running wave moves on by
// deltaTime / 3 and stops at 0.7; a wave that is not running rests at 0.173.
void UpdateEmpWave();
