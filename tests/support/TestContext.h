// Every test runs in a fresh engine context (app/Engine), made before the
// test's fixture and dropped after it, inside one made for the whole binary.
// The shared GL fixture's main window outlives them; each test's engine runs
// its own part of start-up (StartEngineParts, through EnsureGlContext). No
// test resets engine state by hand: what a test changes is gone with its
// context.
#pragma once

class Engine;

// The engine of the test running now.
Engine& TestEngine();
