#include "LevelWalker.h"

#include <cmath>
#include <deque>
#include <map>

#include <GLFW/glfw3.h>

#include "MenuTestSupport.h"
#include "ecs/Entity.h"
#include "game/PlayerView.h"
#include "game/PopUpManager.h"
#include "physics/PhysicsComponent.h"
#include "physics/TilemapColliderComponent.h"
#include "render/TilemapRendererComponent.h"
#include "windows/Action.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowFollowAction.h"

Entity* Player() { return FindEntity("PlayerCharacter"); }
glm::vec3 PlayerAt() { return Player()->transform.WorldPosition(); }

Entity* InModule(int n, const char* name)
{
    Entity* root = FindEntity("Module" + std::to_string(n));
    return root ? FindEntityInChildren(name, root) : nullptr;
}

std::string ActiveModules()
{
    std::string out;
    for (int n = 1; n <= 3; ++n)
        if (Entity* root = FindEntity("Module" + std::to_string(n)); root && root->IsActive())
            out += std::to_string(n);
    return out;
}

std::string OpenTools()
{
    std::string out;
    for (const char* name : {"EMFWindow", "EMPWindow", "InventoryWindow"})
        if (IsWindowOpen(name))
            out += (out.empty() ? "" : " ") + std::string(name).substr(0, std::string(name).size() - 6);
    return out;
}

std::set<std::string> OpenHints()
{
    std::set<std::string> out;
    for (int n = 1; n <= 3; ++n)
        if (PopUpManager* manager = GetPopUpManager(n))
            for (Entity* window : manager->windows)
                if (IsWindowOpen(window->name))
                    out.insert(window->name);
    return out;
}

bool GameWindowFollows(const Entity* target)
{
    const GameWindow* game = GameWindowManager::Get().FindWindow("GameWindow");
    const Entity* room = target ? RoomAround(target->transform.WorldPosition()) : nullptr;
    for (const auto& action : ActionList())
        if (auto* follow = dynamic_cast<const WindowFollowAction*>(action.get()))
            if (follow->window == game && (follow->target == target || (room && follow->target == room)))
                return true;
    return false;
}

bool Near(glm::vec3 a, glm::vec3 b, float tolerance) { return glm::length(a - b) <= tolerance; }

std::string Walker::WalkTo(Entity* target, int maxFrames)
{
    if (!target || !target->parent)
        return "no target";
    room = target->parent;
    if (!ReadRoom())
        return "the target is not in a room: " + room->name;
    std::vector<Cell> path = Path(CellOf(Local(PlayerAt())), CellOf(Local(target->transform.WorldPosition())));
    if (path.empty())
        return "no path to " + target->name;
    size_t next = 1;
    glm::vec3 last = PlayerAt();
    for (int frame = 0; frame < maxFrames; ++frame) {
        const glm::vec3 now = PlayerAt();
        if (glm::length(glm::vec2(now - last)) > 1.0f) {
            Release();
            return "moved";
        }
        last = now;
        if (stopWhen && stopWhen()) {
            Release();
            return "stopped";
        }
        if (next >= path.size()) {
            Release();
            input.RunFrames(2);
            return "reached";
        }
        const glm::vec2 predicted = Local(now) + Velocity() * static_cast<float>(kLevelFrame);
        const glm::vec2 d = Centre(path[next]) - predicted;
        const float half = 0.5f * speed * static_cast<float>(kLevelFrame);
        int key = 0;
        if (std::abs(d.x) > half)
            key = d.x > 0 ? GLFW_KEY_RIGHT : GLFW_KEY_LEFT;
        else if (std::abs(d.y) > half)
            key = d.y > 0 ? GLFW_KEY_UP : GLFW_KEY_DOWN;
        else
            ++next;
        Hold(key);
        input.RunFrames(1);
    }
    Release();
    return "stuck near " + std::to_string(PlayerAt().x) + ", " + std::to_string(PlayerAt().y);
}

glm::vec2 Walker::Local(glm::vec3 world) const { return glm::vec2(world - room->transform.WorldPosition()); }

// The move of the coming frame: a key down through one polling interval moves
// him in the frame after next, so it is the key chosen the step before last.
glm::vec2 Walker::Velocity() const
{
    switch (keyBeforeLast) {
    case GLFW_KEY_RIGHT: return {speed, 0.0f};
    case GLFW_KEY_LEFT: return {-speed, 0.0f};
    case GLFW_KEY_UP: return {0.0f, speed};
    case GLFW_KEY_DOWN: return {0.0f, -speed};
    default: return glm::vec2(0.0f);
    }
}

Walker::Cell Walker::CellOf(glm::vec2 p) const
{
    auto snap = [](float v, float f) { return std::lround((std::floor(v - f + 0.5f) + f) * 2.0f); };
    return {snap(p.x, fraction.x), snap(p.y, fraction.y)};
}

bool Walker::ReadRoom()
{
    auto* tiles = GetComponent<TilemapRendererComponent>(room);
    auto* walls = GetComponent<TilemapColliderComponent>(room);
    if (!tiles || !walls || tiles->tiles.empty())
        return false;
    const glm::vec2 first(tiles->tiles[0].position);
    fraction = first - glm::floor(first);
    floor.clear();
    for (const TileInstance& tile : tiles->tiles) {
        const glm::vec2 c(tile.position);
        bool solid = false;
        for (const glm::vec4& w : walls->tiles)
            solid = solid || (std::abs(c.x - w.x) < w.z / 2 && std::abs(c.y - w.y) < w.w / 2);
        if (!solid)
            floor.insert({std::lround(c.x * 2), std::lround(c.y * 2)});
    }
    return true;
}

std::vector<Walker::Cell> Walker::Path(Cell from, Cell to) const
{
    std::map<Cell, Cell> cameFrom{{from, from}};
    std::deque<Cell> todo{from};
    while (!todo.empty()) {
        const Cell c = todo.front();
        todo.pop_front();
        if (c == to)
            break;
        for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
            const Cell n{c.first + dx, c.second + dy};
            if (floor.count(n) && !cameFrom.count(n)) {
                cameFrom[n] = c;
                todo.push_back(n);
            }
        }
    }
    if (!cameFrom.count(to))
        return {};
    std::vector<Cell> path{to};
    while (path.back() != from)
        path.push_back(cameFrom.at(path.back()));
    return {path.rbegin(), path.rend()};
}

void Walker::Hold(int key)
{
    keyBeforeLast = lastKey;
    lastKey = key;
    input.At(input.frame, [this, key] {
        for (int k : {GLFW_KEY_RIGHT, GLFW_KEY_LEFT, GLFW_KEY_UP, GLFW_KEY_DOWN})
            if (k != key && held.count(k)) {
                input.KeyUp(k);
                held.erase(k);
            }
        if (key && !held.count(key)) {
            input.KeyDown(key);
            held.insert(key);
        }
    });
}

void Walker::Release()
{
    Hold(0);
    input.RunFrames(1);
}
