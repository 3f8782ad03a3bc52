/*
 * Sets up the scene fixture and the text helpers the tests compare against. SetUp registers the
 * test components, then empties the scene, `events` and LateComponent's probe, so no test sees
 * another's state; TearDown clears the scene and events again. DescribeScene and DescribeRegistry
 * turn the current scene into text, so two loads can be compared string for string.
 */
#include "SceneTestSupport.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <unistd.h>

#include "base/Context.h"
#include "ecs/Component.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/EntityRegistry.h"
#include "ecs/SceneLoader.h"

void SceneTest::SetUp()
{
    AddTestComponents(*Ctx().components);
    ClearScene();
    events.clear();
    LateComponent::probeName.clear();
}

void SceneTest::TearDown()
{
    ClearScene();
    events.clear();
}

std::string WriteTempFile(const std::string& text)
{
    // mkstemp replaces the six X's with a unique suffix and creates the file. The descriptor is
    // closed and the path reopened as a stream, which writes `text` byte for byte.
    char pattern[] = "/tmp/gloomsceneXXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0)
        close(fd);
    std::ofstream(pattern, std::ios::binary) << text;
    return pattern;
}

namespace {

// "%*s" with width depth * 2 and "" prints two spaces per level; flags print as 0 or 1, and floats
// with %g. The components' dynamic class names follow, with " off" marking disabled ones, and then
// the children one level deeper.
void Describe(const Entity* entity, int depth, std::string& out)
{
    char line[512];
    const Transform& t = entity->transform;
    const glm::vec3 world = t.WorldPosition();
    std::snprintf(line, sizeof line, "%*s%s #%u a%d p%d w%d pos(%g,%g,%g) rot%g scale(%g,%g,%g) world(%g,%g,%g)",
                  depth * 2, "", entity->name.c_str(), entity->ReferenceID, entity->ActiveSelf,
                  entity->ParentActiveInHierarchy, entity->IsWorldSpace, t.position.x, t.position.y, t.position.z,
                  t.rotation, t.scale.x, t.scale.y, t.scale.z, world.x, world.y, world.z);
    out += line;
    for (const Component* component : entity->components)
        out += " [" + DemangledTypeName(typeid(*component)) + (component->enabled ? "" : " off") + "]";
    out += "\n";
    for (const Entity* child : entity->children)
        Describe(child, depth + 1, out);
}

// Joins names from the root down with "/", for example "A/A1/A1a". A registry entry mapped to null
// prints "null".
std::string PathOf(const Entity* entity)
{
    if (!entity)
        return "null";
    return (entity->parent ? PathOf(entity->parent) + "/" : "") + entity->name;
}

} // namespace

std::string DescribeScene()
{
    std::string out;
    for (const Entity* root : CurrentScene().rootEntities)
        Describe(root, 0, out);
    return out;
}

std::string DescribeRegistry()
{
    // The entries are copied into a std::map, so lines come out in ascending ID order whatever
    // order the registry iterates in.
    std::map<uint32_t, std::string> sorted;
    for (const auto& [id, entity] : CurrentScene().entityRegistry)
        sorted[id] = PathOf(entity);
    std::string out;
    for (const auto& [id, path] : sorted)
        out += std::to_string(id) + " -> " + path + "\n";
    return out;
}
