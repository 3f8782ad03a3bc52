// Where the game window stands to show the player: over the whole room he is
// in (rooms are made to fit the window's view), or centred on him where no
// room that fits holds him; always moved as little as needed to lie wholly on
// the screen. Space, the doors, module changes and restarts all use it, so
// the hunter is never left outside the game window.
#pragma once
#include <glm/glm.hpp>

class Entity;
class GameWindow;

// The active entity with a tile-map collider whose walls' bounds hold the
// point (the smallest, if several do), with the bounds' centre; null outside
// every room.
Entity* RoomAround(glm::vec3 point, glm::vec3* centre = nullptr);

// What the game window should centre on to show `player`: an entity and an
// offset from its world position (it is followed while it moves).
struct ViewTarget {
    Entity* entity = nullptr;
    glm::vec3 offset{0.0f};
};
ViewTarget PlayerViewTarget(const GameWindow& window, Entity* player);

// Starts a one-second glide of "GameWindow" there.
void GlideGameWindowToPlayer(Entity* player);
// Puts "GameWindow" there at once.
void SnapGameWindowToPlayer(Entity* player);

// Whether the point is inside the window's content on the screen.
bool InWindowView(const GameWindow& window, glm::vec3 point);
