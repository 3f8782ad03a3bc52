/*
 * Works out where the game window should centre to show the player, and moves it there. RoomAround
 * picks the smallest active tile-map whose wall bounds hold a point. PlayerViewTarget turns that
 * into the room entity plus an offset when the room fits in the view, or the player with no offset
 * otherwise. Glide hands that target to a follow action, replacing any running one; Snap sets the
 * window position at once.
 */
#include "game/PlayerView.h"

#include <cmath>
#include <limits>

#include "ecs/Entity.h"
#include "physics/TilemapColliderComponent.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowFollowAction.h"

namespace {

GameWindow* GameWindowNamed()
{
    GameWindowManager* manager = GameWindowManager::Instance();
    // Null without a manager or a window named "GameWindow"; every caller then does nothing.
    return manager ? manager->FindWindow("GameWindow") : nullptr;
}

// The room's walls as world bounds: (left, bottom) and (right, top).
bool WallBounds(TilemapColliderComponent& map, glm::vec2& low, glm::vec2& high)
{
    // Each tile is read as centre x, centre y, width, height: a tile (4, 2, 2, 2) spans x 3 to 5
    // and y 1 to 3.
    const std::vector<glm::vec4>& tiles = map.CurrentWorldTiles();
    if (tiles.empty())
        return false;
    // The bounds start inverted so the first tile sets both corners.
    low = glm::vec2(std::numeric_limits<float>::max());
    high = glm::vec2(std::numeric_limits<float>::lowest());
    for (const glm::vec4& t : tiles) {
        low = glm::min(low, glm::vec2(t.x - t.z / 2, t.y - t.w / 2));
        high = glm::max(high, glm::vec2(t.x + t.z / 2, t.y + t.w / 2));
    }
    return true;
}

// The world extent the window shows (its content through its camera).
glm::vec2 ViewSize(const GameWindow& window)
{
    // The clip-space corners (-1,-1) and (1,1) are mapped to world; abs keeps the size positive if
    // the camera flips an axis.
    const glm::vec4 a = window.WindowToWorld({-1.0f, -1.0f});
    const glm::vec4 b = window.WindowToWorld({1.0f, 1.0f});
    return glm::abs(glm::vec2(b) - glm::vec2(a));
}

} // namespace

Entity* RoomAround(glm::vec3 point, glm::vec3* centre)
{
    Entity* best = nullptr;
    float bestArea = std::numeric_limits<float>::max();
    for (TilemapColliderComponent* map : TilemapColliderList()) {
        // Disabled maps and inactive entities are skipped, so rooms of switched-off modules never
        // match.
        if (!map->enabled || !map->entity || !map->entity->IsActive())
            continue;
        glm::vec2 low, high;
        if (!WallBounds(*map, low, high))
            continue;
        // A point lying exactly on the bounds counts as inside.
        if (point.x < low.x || point.x > high.x || point.y < low.y || point.y > high.y)
            continue;
        const float area = (high.x - low.x) * (high.y - low.y);
        // Strictly smaller wins, so a room nested inside a larger one is chosen, and on equal
        // areas the first map listed stays.
        if (area < bestArea) {
            bestArea = area;
            best = map->entity;
            if (centre)
                *centre = glm::vec3((low + high) * 0.5f, point.z);
        }
    }
    return best;
}

ViewTarget PlayerViewTarget(const GameWindow& window, Entity* player)
{
    ViewTarget target{player, glm::vec3(0.0f)};
    if (!player)
        return target;
    glm::vec3 centre;
    Entity* room = RoomAround(player->transform.WorldPosition(), &centre);
    if (!room)
        return target;
    glm::vec2 low, high;
    auto* map = GetComponent<TilemapColliderComponent>(room);
    if (!map || !WallBounds(*map, low, high))
        return target;
    // The tolerance lets a room exactly the view's size still fit. For example, with a 16 by 9
    // view, a 16 by 9 room is shown whole, while a 16.01-wide room falls back to following the
    // player.
    const glm::vec2 view = ViewSize(window);
    // A room larger than the view cannot be shown whole: follow him instead.
    if (high.x - low.x > view.x + 1e-3f || high.y - low.y > view.y + 1e-3f)
        return target;
    const glm::vec3 at = room->transform.WorldPosition();
    // The offset runs from the room's origin to its bounds' centre with z zero. For example, a
    // room at (10, 0) with centre (12, 3) gives an offset of (2, 3, 0).
    return {room, glm::vec3(centre.x - at.x, centre.y - at.y, 0.0f)};
}

void GlideGameWindowToPlayer(Entity* player)
{
    GameWindow* window = GameWindowNamed();
    if (!window || !player)
        return;
    const ViewTarget target = PlayerViewTarget(*window, player);
    // Earlier follows are stopped first so that only one action moves the window.
    StopWindowFollows(window);
    StartWindowFollow(window, target.entity, target.offset);
}

void SnapGameWindowToPlayer(Entity* player)
{
    GameWindow* window = GameWindowNamed();
    if (!window || !player)
        return;
    const ViewTarget target = PlayerViewTarget(*window, player);
    // The position is computed once from the target's current point; nothing follows it
    // afterwards.
    window->position = WindowPositionOnScreenOver(*window, target.entity->transform.WorldPosition() + target.offset);
}

bool InWindowView(const GameWindow& window, glm::vec3 point)
{
    const glm::vec4 c = window.WorldToWindow(point);
    // Content maps to -1..1 on each axis, and the edges count as in view.
    return std::abs(c.x) <= 1.0f && std::abs(c.y) <= 1.0f;
}
