// The frame's cursor passes, after the collision pass: tells components when the mouse
// cursor enters, stays over and leaves their colliders. The cursor is mapped
// through the game window under it into the world of that window's camera.
#pragma once
#include <glm/glm.hpp>

class GameWindow;

// Where the cursor falls: the window under it (content only, none when the
// cursor is beside every window), the cursor in that window's half-extents and
// in the world of its camera.
struct CursorHit {
    GameWindow* window = nullptr;
    glm::vec2 local{0.0f};
    glm::vec2 world{0.0f};
};

// How the cursor is mapped is asked of the layer above through
// PhysicsEvents::findCursorHit (physics/PhysicsEvents.h).

// The hit found by the last cursor pass.
const CursorHit& CurrentCursorHit();
// The cursor in whole window pixels (origin top left) as the last enter pass left it.
glm::vec2 PreviousPixelCursor();

// Over and Exit events. A world-space collider is hit when a window is under
// the cursor and the world cursor lies strictly inside it; any other collider
// when the pixel cursor's path since the last frame touches its box.
void UpdateCursorOverExit();
// Enter events for colliders whose cursor state is outside; then the pixel
// cursor becomes the previous one.
void UpdateCursorEnter();
