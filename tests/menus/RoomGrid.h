// A room of the shipped level as walkers see it: the cells its tile map draws
// that its walls do not cover, in the room's own coordinates, and shortest
// paths over them.
#pragma once
#include <set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

class Entity;

class RoomGrid {
public:
    using Cell = std::pair<long, long>; // twice the cell centre, room-local

    // False when the entity draws no tile map with walls.
    bool Read(Entity* room);

    Entity* Room() const { return room; }
    glm::vec2 Local(glm::vec3 world) const;
    glm::vec3 World(glm::vec2 local) const;
    static glm::vec2 Centre(Cell c) { return {c.first * 0.5f, c.second * 0.5f}; }
    Cell CellOf(glm::vec2 local) const;
    bool IsFloor(Cell c) const { return floor.count(c) != 0; }
    // Cells from `from` to `to`, both included; empty when there is no way.
    std::vector<Cell> Path(Cell from, Cell to) const;

private:
    Entity* room = nullptr;
    glm::vec2 fraction{0.0f};
    std::set<Cell> floor;
};
