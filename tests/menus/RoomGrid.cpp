/*
 * Turns a room entity's tile map into a set of floor cells (tiles not inside any wall rectangle),
 * maps positions to those cells, and finds breadth-first shortest paths over them. Local and World
 * use the room that Read stored.
 */
#include "RoomGrid.h"

#include <cmath>
#include <deque>
#include <map>

#include "ecs/Entity.h"
#include "physics/TilemapColliderComponent.h"
#include "render/TilemapRendererComponent.h"

bool RoomGrid::Read(Entity* entity)
{
    room = entity;
    auto* tiles = room ? GetComponent<TilemapRendererComponent>(room) : nullptr;
    auto* walls = room ? GetComponent<TilemapColliderComponent>(room) : nullptr;
    if (!tiles || !walls || tiles->tiles.empty())
        return false;
    const glm::vec2 first(tiles->tiles[0].position);
    // The first tile's fractional offset (0.5 for a tile at 3.5) is the grid offset that CellOf
    // snaps to.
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

glm::vec2 RoomGrid::Local(glm::vec3 world) const { return glm::vec2(world - room->transform.WorldPosition()); }

glm::vec3 RoomGrid::World(glm::vec2 local) const
{
    return room->transform.WorldPosition() + glm::vec3(local, 0.0f);
}

RoomGrid::Cell RoomGrid::CellOf(glm::vec2 p) const
{
    // Snaps to the nearest value with fraction f, then doubles it: v 1.3 with f 0.5 gives 1.5, so
    // cell 3.
    auto snap = [](float v, float f) { return std::lround((std::floor(v - f + 0.5f) + f) * 2.0f); };
    return {snap(p.x, fraction.x), snap(p.y, fraction.y)};
}

std::vector<RoomGrid::Cell> RoomGrid::Path(Cell from, Cell to) const
{
    std::map<Cell, Cell> cameFrom{{from, from}};
    std::deque<Cell> todo{from};
    while (!todo.empty()) {
        const Cell c = todo.front();
        todo.pop_front();
        if (c == to)
            break;
        // A step of 2 is one whole cell; `from` itself need not be floor.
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
    // `from` maps to itself, which ends the walk back.
    while (path.back() != from)
        path.push_back(cameFrom.at(path.back()));
    return {path.rbegin(), path.rend()};
}
