// Runs the real frame loop in-process with a fixed frame time and scripted
// keys, mouse buttons and cursor, scheduled by frame number.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include <GLFW/glfw3.h>

#include "platform/Backend.h"

class ScriptedInput : public Backend {
public:
    explicit ScriptedInput(double frameTime = 1.0 / 60.0, double startTime = 1.0);
    ~ScriptedInput() override;

    // Schedules an action to run inside event polling of the given frame
    // (0 = the first frame run after construction).
    void At(int frame, std::function<void()> action);

    // Inside an action (or before the run): change the input state. Key and
    // button changes also reach the window's callbacks, as GLFW would deliver
    // them (a button only when it changes, as GLFW reports them).
    void KeyDown(int key);
    void KeyUp(int key);
    // A key change at a moment of the scripted clock, between frames if need
    // be: delivered in the first polling at or after it, stamped with it.
    void KeyDownAtTime(double time, int key);
    void KeyUpAtTime(double time, int key);
    void MouseDown(int button);
    void MouseUp(int button);
    // Cursor in window pixels, origin top-left.
    void MoveCursor(double x, double y);

    // The scripted gamepad: change it inside an action like the keys.
    bool gamepadConnected = false;
    GLFWgamepadstate gamepad{};

    // The scripted window system: the monitor's refresh rate (0 as Xvfb
    // reads) and the desktop minimising the window.
    int refreshRate = 60;
    bool iconified = false;
    // Every SleepUntil, in order: the time asked for. Sleeping moves the
    // scripted clock there at once.
    std::vector<double> sleeps;

    // Runs up to n frames of the real loop; returns how many ran before the
    // loop asked to stop.
    int RunFrames(int n);

    int frame = 0;        // frames completed
    // Wall time spent in the frames run, in all and the longest one (the
    // swap included, so the renderer has finished the frame).
    double wallSeconds = 0.0;
    double slowestFrameSeconds = 0.0;
    double now;           // the scripted clock
    double frameTime;

    double GetTime() override;
    int64_t WallClockTicks() override;
    int GetKey(GLFWwindow* window, int key) override;
    int GetMouseButton(GLFWwindow* window, int button) override;
    void GetCursorPos(GLFWwindow* window, double* x, double* y) override;
    void PollEvents() override;
    double KeyEventTime(int scancode, bool press) override;
    double LastPollTime() override;
    void SwapBuffers(GLFWwindow* window) override;
    // A frame that kept the shown picture ends like a swapped one.
    void KeepShownPicture(GLFWwindow* window) override;
    // So does one that showed only a rectangle (counted with the swaps too).
    bool PresentArea(GLFWwindow* window, const PixelRects& areas) override;
    // As a frame is shown, swapped or in part, while the back buffer holds
    // its whole picture.
    virtual void BeforeShown() {}
    int swaps = 0;
    int presentedAreas = 0;
    int keptPictures = 0;
    bool GetGamepadState(GLFWgamepadstate* state) override;
    void SleepUntil(double time) override;
    int RefreshRate(GLFWmonitor* monitor) override;
    bool IsIconified(GLFWwindow* window) override;

private:
    void SendKey(int key, int action);
    void SendButton(int button, bool down);
    struct TimedKey {
        int key;
        bool down;
    };
    std::multimap<int, std::function<void()>> schedule;
    std::multimap<double, TimedKey> timedKeys;
    double eventTime = -1.0; // while a timed key is delivered
    double pollTime = 0.0;
    std::map<int, bool> keys;
    std::map<int, bool> buttons;
    double cursorX = 0, cursorY = 0;
};
