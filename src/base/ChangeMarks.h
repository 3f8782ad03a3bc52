// What changed on screen since the frame was last composed. Whatever changes
// a drawing marks it here: the world-space area it covered or now covers,
// with its render layers, or the screen, or the effects. The window manager
// takes the marks when it composes a frame: a window is drawn again only when
// a marked area of a layer its camera sees overlaps its view (or its own view
// changed), and the frame is composed again only when something on it did. A
// change whose place is not known marks everything: a missed mark shows a
// stale picture, an extra one only costs a redraw.
#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

struct ChangeMarks {
    static constexpr uint64_t kAllLayers = ~uint64_t{0};
    static constexpr float kEverywhere = std::numeric_limits<float>::infinity();
    // Past this many areas in one frame they become one that covers everything.
    static constexpr size_t kMaxAreas = 512;

    struct Area {
        uint64_t layers = kAllLayers;
        glm::vec2 min{-kEverywhere};
        glm::vec2 max{kEverywhere};
    };
    // World-space drawings that changed. Starts as everything: nothing is kept yet.
    std::vector<Area> areas{Area{}};
    // Screen-space drawings, the windows' placement, stacking and buttons, the desktop picture.
    bool screen = true;
    // An effect's inputs (the main window's chain or a window's).
    bool effects = true;

    void MarkArea(uint64_t layers, glm::vec2 min, glm::vec2 max);
    void MarkAll();
    void Clear();
    // Moves the marks into `taken` (its old ones are dropped) and clears these.
    void TakeInto(ChangeMarks& taken);
    // Calls `each(low, high)` with every marked area of one of `layers` that
    // overlaps the rectangle, cut to it.
    template <typename Each>
    void EachWithin(uint64_t layers, glm::vec2 min, glm::vec2 max, Each&& each) const
    {
        for (const Area& area : areas)
            if ((area.layers & layers) != 0 && area.min.x <= max.x && min.x <= area.max.x && area.min.y <= max.y
                && min.y <= area.max.y)
                each(glm::max(area.min, min), glm::min(area.max, max));
    }
};

// The current engine's marks (nothing happens without an engine: a tool or a
// benchmark that draws by hand has no frame to keep).
void MarkAreaChanged(uint64_t layers, glm::vec2 min, glm::vec2 max);
// Everywhere in these layers.
void MarkLayersChanged(uint64_t layers);
void MarkScreenChanged();
void MarkEffectsChanged();
void MarkAllChanged();
