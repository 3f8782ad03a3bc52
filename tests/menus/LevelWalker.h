// Walking the shipped level in the real frame loop: where the hunter is, which
// module and windows are showing, and a walker that steers him on foot with
// the arrow keys.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "RoomGrid.h"
#include "support/ScriptedInput.h"

class Entity;

inline constexpr double kLevelFrame = 1.0 / 60.0;

Entity* Player();
glm::vec3 PlayerAt();
// The entity `name` inside module n's subtree.
Entity* InModule(int n, const char* name);
// Which module roots are active, as "1", "2", "3" (or e.g. "" when none).
std::string ActiveModules();
// The tool windows open, as "EMF", "EMF EMP Inventory" and the like.
std::string OpenTools();
// The hint windows of every module that are open now.
std::set<std::string> OpenHints();
// Whether a follow action moves the game window after `target`, or over the
// room around it.
bool GameWindowFollows(const Entity* target);
bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f);

// Walks the hunter on foot with the arrow keys: a breadth-first path over the
// cells of the room the target stands in (floor is what the tile map draws
// and its collider does not cover), then cell by cell along it, holding the
// key towards the next cell's centre. A key is released one frame early: the
// velocity a key gives moves the hunter from the frame after next.
class Walker {
public:
    explicit Walker(ScriptedInput& input) : input(input) {}

    // Returns how the walk ended: "reached", "moved" (a door or an exit took
    // the hunter away on the way), "stopped" (stopWhen said so; the keys are
    // let go) or what went wrong.
    std::string WalkTo(Entity* target, int maxFrames = 2400);

    // Checked before every step when set.
    std::function<bool()> stopWhen;

private:
    using Cell = RoomGrid::Cell;

    glm::vec2 Local(glm::vec3 world) const;
    glm::vec2 Velocity() const;
    static glm::vec2 Centre(Cell c) { return RoomGrid::Centre(c); }
    void Hold(int key);
    void Release();

    ScriptedInput& input;
    RoomGrid grid;
    std::set<int> held;
    int lastKey = 0, keyBeforeLast = 0; // the keys of the last two steps
    float speed = 5.0f;
};
