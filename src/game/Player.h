// The player as gameplay sees it: the first entity, roots in order and each
// tree depth-first, that carries the character controller.
#pragma once

class CharacterControllerComponent;
class Entity;

Entity* FindPlayer();
CharacterControllerComponent* FindPlayerController();
// Whether the entity carries a character controller (null is not the player).
bool IsPlayer(const Entity* entity);
