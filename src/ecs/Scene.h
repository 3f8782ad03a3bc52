// What the running scene owns: its root entities, the reference-ID registry,
// the file it came from, and the lists of components that systems walk outside
// the entity trees. One per engine, reached as CurrentScene() (Ctx().scene).
//
// The lists hold components of higher layers by pointer only; each component
// joins its list when added and leaves it in its destructor, so a list never
// outlives what it names (~Scene deletes the entities first).
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class Entity;
class Collider;
class PhysicsComponent;
class TilemapColliderComponent;
class IRenderableComponent;
class CameraComponent;
class ICameraTarget;
struct JsonKeyTrace;

inline constexpr const char* kSceneFile = "Assets/PrototypeScene.json";

struct Scene {
    Scene();
    // Deletes what is left of the entity trees without calling any hook (a
    // test that ends with its scene loaded); the game clears it first.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The root entities, in load order (then in order of CreateEntity).
    std::vector<Entity*> rootEntities;
    // Reference IDs of the scene file → entities (EntityRegistry.h).
    std::unordered_map<uint32_t, Entity*> entityRegistry;
    // The file start-up loads and a requested restart reloads (tests point it elsewhere).
    std::string sceneFilePath = kSceneFile;
    // "SceneName" of the last scene built; nothing else reads it.
    std::string sceneName;

    std::vector<Collider*> colliders;
    uint64_t colliderListVersion = 0; // counts joins and leaves: the broad phase rebuilds on a change
    uint64_t transformChanges = 0;    // counts transform recalculations: so does a move
    std::vector<PhysicsComponent*> bodies;
    std::vector<TilemapColliderComponent*> tilemapColliders;
    // Translucent renderables: the set for membership, the vector for draw order
    // (the order they joined, so blending does not follow heap addresses).
    std::set<IRenderableComponent*> transparent;
    std::vector<IRenderableComponent*> transparentOrder;
    // Who follows each camera (render/CameraFollowers.h).
    std::unordered_map<const CameraComponent*, std::vector<ICameraTarget*>> cameraFollowers;
    // The keys the readers look up are recorded here while a check sets it (ecs/JsonReaders.h).
    JsonKeyTrace* keyTrace = nullptr;
};

// The current engine's scene.
Scene& CurrentScene();
