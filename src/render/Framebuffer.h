// Minimal framebuffer record; the full framebuffer type replaces it.
#pragma once

class Framebuffer {
public:
    ~Framebuffer();
    unsigned id = 0;
    unsigned colour0 = 0;
    unsigned depth = 0;
    int width = 0;
    int height = 0;
};
