// Component classes that exist only in the ecs tests. They write what happens
// to them into `events`, so tests can check the order of hooks.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "ecs/Component.h"
#include "ecs/Entity.h"

class ComponentRegistry;

// Adds the rows below ("TestRecorder", "TestLate", ...) to `registry`; the
// scene fixtures add them to each test's fresh engine.
void AddTestComponents(ComponentRegistry& registry);

// "<hook>:<entity name>" lines, in the order the hooks ran.
extern std::vector<std::string> events;

// Pass 1, scene name "TestRecorder". Reads "enabled" and "value".
class RecorderComponent : public Component {
public:
    int updates = 0;
    int draws = 0;
    int resets = 0;
    int triggers = 0;
    std::string value;
    void Start() override;
    void Update() override;
    void Draw(CameraComponent* camera) override;
    void Reset() override;
    void OnDestroy() override;
    void OnTrigger(Collider* other) override;
    void from_json(const nlohmann::json& in) override;
    ~RecorderComponent() override;
};

// Derives from a registered class; registered itself as "TestDerivedRecorder".
class DerivedRecorderComponent : public RecorderComponent {};

// Pass 2, scene name "TestLate". Its Start records whether the entity named in
// `probeName` exists already.
class LateComponent : public Component {
public:
    static inline std::string probeName;
    std::string value;
    void Start() override;
    void from_json(const nlohmann::json& in) override;
};

// Pass 2, scene name "TestLink": an entity reference in "targetID".
class LinkComponent : public Component {
public:
    Entity* target = nullptr;
    void from_json(const nlohmann::json& in) override;
};

// Pass 1, scene name "TestValues": every reader once.
class ValuesComponent : public Component {
public:
    bool flag = false;
    std::string text = "unset";
    uint32_t number = 7;
    float real = 0.5f;
    glm::vec2 v2{-1.0f};
    glm::vec3 v3{-1.0f};
    glm::vec4 v4{-1.0f};
    void from_json(const nlohmann::json& in) override;
};

// Not registered: plain add-time checks.
class PlainComponent : public Component {};
class SpriteLikeComponent : public Component {};
class AudioLikeComponent : public Component {};
// Like a button: needs a sprite and an audio component, added before itself.
class ButtonLikeComponent : public Component {
public:
    bool appendedWhenAdded = true;
    void OnAdd() override;
};
// Built from its entity, like a sprite that makes GPU objects for it.
class BuiltFromEntityComponent : public Component {
public:
    explicit BuiltFromEntityComponent(Entity* owner) : ownerName(owner->name) {}
    std::string ownerName;
};
// Adds a RecorderComponent to its own entity during its first Update.
class SpawnerComponent : public Component {
public:
    void Update() override;
};
