/*
 * Loads a scene file in two passes. The first pass walks "Entities" and, recursively, every
 * "Children" array: it builds each entity, registers its ReferenceID and adds pass-1 components by
 * name, and each root joins rootEntities as it finishes. The second pass walks the same JSON
 * again, finds each entity by its ID and lets each component read its data, so a reference may
 * name an entity anywhere in the file. Failures are thrown as SceneError or JSON exceptions and
 * turned into one message by BuildSceneReporting. The module-level entityBeingRead names the
 * entity in progress for those messages, and each public entry point clears it.
 */
#include "ecs/SceneLoader.h"

#include <cstdio>
#include <filesystem>

#include "base/ChangeMarks.h"
#include "base/FileRead.h"
#include "base/Log.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/Entity.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"

using nlohmann::json;

namespace {

// Where an entity object stands in the file, kept on the stack while reading
// and formatted only for an error message.
struct EntityPath {
    const EntityPath* parent;
    const char* array; // "Entities" or "Children"
    size_t index;
};

std::string Format(const EntityPath* path)
{
    // The root path has no parent, so the recursion ends with an empty string; Children[0] under
    // Entities[2] formats as "Entities[2].Children[0]".
    if (!path)
        return "";
    std::string outer = Format(path->parent);
    return (outer.empty() ? "" : outer + ".") + path->array + "[" + std::to_string(path->index) + "]";
}

// The entity being read, so that a type error thrown by a component can be
// reported with the entity it belongs to.
const Entity* entityBeingRead = nullptr;

// Structural errors go through here as SceneError; their messages already name the entity, so
// DescribeFailure adds nothing to them.
[[noreturn]] void Fail(const std::string& message) { throw SceneError(message); }

std::string Describe(const Entity* entity, const EntityPath* path)
{
    std::string where = Format(path);
    return "entity \"" + entity->name + "\"" + (where.empty() ? "" : " at " + where);
}

const json* Find(const json& object, const char* key)
{
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// "Components" and "Children": absent is empty, anything else must be an array.
const json* ArrayOrNull(const json& object, const char* key, const Entity* entity, const EntityPath* path)
{
    // A present value that is not an array stops the build; an absent key returns null and the
    // caller skips the loop.
    const json* value = Find(object, key);
    if (value && !value->is_array())
        Fail(std::string("\"") + key + "\" of " + Describe(entity, path) + " must be an array, but is " +
             value->type_name() + ".");
    return value;
}

// "position" and "scale": an object with all of "x", "y" and "z".
void ReadXyz(const json& transform, const char* key, glm::vec3& destination, const Entity* entity,
             const EntityPath* path)
{
    const json* value = Find(transform, key);
    if (!value)
        return;
    if (!value->is_object())
        Fail(Describe(entity, path) + ": \"" + key + "\" must be an object with \"x\", \"y\" and \"z\", but is " +
             value->type_name() + ".");
    static constexpr const char* kNames[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        const json* coordinate = Find(*value, kNames[i]);
        // Unlike the component readers, which keep a missing coordinate, a missing coordinate here
        // is an error.
        if (!coordinate)
            Fail(Describe(entity, path) + ": \"" + key + "\" lacks \"" + kNames[i] + "\".");
        destination[i] = JsonToFloat(*coordinate);
    }
}

void Register(Entity* entity, const EntityPath* path)
{
    // try_emplace inserts only for a new ID; for a duplicate ID the existing slot is overwritten
    // below.
    auto [it, inserted] = CurrentScene().entityRegistry.try_emplace(entity->ReferenceID, entity);
    if (inserted)
        return;
    // A null entry (from an earlier lookup of an unknown ID), or one holding this same entity, is
    // replaced without a warning.
    if (it->second && it->second != entity)
        Warning("Scene: " + Describe(entity, path) + " has ReferenceID " + std::to_string(entity->ReferenceID) +
                " like the earlier entity \"" + it->second->name + "\"; the ID now names the later one.");
    it->second = entity;
}

void ReadEntityAt(const json& object, Entity* entity, const EntityPath* path, int depth)
{
    // Set first, so that a failure anywhere below, including inside a component, names this
    // entity.
    entityBeingRead = entity;
    if (!object.is_object())
        Fail("the entity at " + Format(path) + " must be an object, but is " + std::string(object.type_name()) + ".");
    if (depth > kMaxEntityDepth)
        Fail(Describe(entity, path) + " is nested deeper than " + std::to_string(kMaxEntityDepth) + " levels.");

    // The plain fields are read before the ID is checked, so the missing-ID message can already
    // give the entity's name.
    const bool hasId = ReadUint(object, "ReferenceID", entity->ReferenceID);
    ReadString(object, "EntityName", entity->name);
    ReadBool(object, "ActiveSelf", entity->ActiveSelf);
    ReadBool(object, "ParentActiveInHierarachy", entity->ParentActiveInHierarchy);
    ReadBool(object, "IsWorldSpace", entity->IsWorldSpace);
    // The second pass finds every entity again by its ID.
    if (!hasId)
        Fail(Describe(entity, path) + " has no \"ReferenceID\".");
    // Registered before its components and children are read; the second pass finds every entity
    // only through these entries.
    Register(entity, path);

    if (const json* transform = Find(object, "Transform")) {
        if (!transform->is_object())
            Fail(Describe(entity, path) + ": \"Transform\" must be an object, but is " + transform->type_name() + ".");
        ReadXyz(*transform, "position", entity->transform.position, entity, path);
        // Rotation is optional and, unlike position and scale, is read without a structure check.
        ReadFloat(*transform, "rotation", entity->transform.rotation);
        ReadXyz(*transform, "scale", entity->transform.scale, entity, path);
    }

    if (const json* components = ArrayOrNull(object, "Components", entity, path)) {
        for (const json& component : *components) {
            // Non-objects and elements without a name are skipped here; the second pass skips the
            // same elements.
            if (!component.is_object())
                continue;
            const json* name = Find(component, "componentName");
            if (!name)
                continue;
            // A componentName that is not a string throws a JSON type error from get.
            AddComponentByName(entity, name->get<std::string>());
            // Restored after each add, so that a later error still names this entity even if the
            // add changed it.
            entityBeingRead = entity;
        }
    }

    if (const json* children = ArrayOrNull(object, "Children", entity, path)) {
        for (size_t i = 0; i < children->size(); ++i) {
            // The child gets its parent before it is read, so its path and depth are known while
            // reading.
            Entity* child = new Entity();
            child->parent = entity;
            const EntityPath childPath{path, "Children", i};
            // A child that fails stays in the tree, so that everything built so
            // far is owned by the scene and ClearScene can end it.
            try {
                // Depth grows by one per level and roots start at 1, so kMaxEntityDepth bounds the
                // number of nested levels.
                ReadEntityAt((*children)[i], child, &childPath, depth + 1);
            } catch (...) {
                entity->children.push_back(child);
                throw;
            }
            entity->children.push_back(child);
        }
    }
}

void DeserializeComponentsAt(const json& object, Entity* entity)
{
    // A null entity (an ID the first pass never registered) or a non-object is skipped.
    if (!entity || !object.is_object())
        return;
    entityBeingRead = entity;
    const json* components = Find(object, "Components");
    // A malformed "Components" or "Children" is ignored here, because the first pass has already
    // failed on it.
    if (components && components->is_array()) {
        for (const json& component : *components) {
            if (component.is_object() && Find(component, "componentName")) {
                Deserialize(component, entity);
                entityBeingRead = entity;
            }
        }
    }
    const json* children = Find(object, "Children");
    if (children && children->is_array()) {
        for (const json& child : *children) {
            // Children are found again by ID, not by position; a child without a "ReferenceID" is
            // skipped.
            uint32_t id = 0;
            if (ReadUint(child, "ReferenceID", id))
                DeserializeComponentsAt(child, FindEntityById(id));
        }
    }
}

void BuildSceneUnguarded(const json& document)
{
    // Everything is marked changed up front, whatever the document holds.
    MarkAllChanged();
    // A non-object document, or one without "Entities", builds nothing and is not an error.
    if (!document.is_object())
        return;
    if (const json* name = Find(document, "SceneName"))
        CurrentScene().sceneName = name->get<std::string>();
    const json* entities = Find(document, "Entities");
    if (!entities)
        return;
    if (!entities->is_array())
        Fail(std::string("\"Entities\" must be an array, but is ") + entities->type_name() + ".");

    for (size_t i = 0; i < entities->size(); ++i) {
        Entity* entity = new Entity();
        const EntityPath path{nullptr, "Entities", i};
        try {
            ReadEntityAt((*entities)[i], entity, &path, 1);
        } catch (...) {
            // A root whose read failed still joins rootEntities with its transform recalculated,
            // so ClearScene can destroy what was built.
            CurrentScene().rootEntities.push_back(entity);
            entity->transform.RecalculateTransform();
            throw;
        }
        CurrentScene().rootEntities.push_back(entity);
        // The transform is recalculated only after the whole subtree has been read.
        entity->transform.RecalculateTransform();
    }

    // Runs only after every root is built, so every ID in the file is registered; each object here
    // has a "ReferenceID", because the first pass fails without one.
    for (const json& object : *entities)
        DeserializeComponentsAt(object, FindEntityById(JsonToUint(object["ReferenceID"])));
}

// Ends a message with a full stop so that another sentence can follow.
std::string Sentence(std::string text)
{
    // "Bad" becomes "Bad."; "Bad." and the empty string are unchanged.
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

// One line for a failed build: the reason and, for the JSON library's errors,
// which say nothing of where they happened, the entity being read.
std::string DescribeFailure(const std::string& path, const char* what, bool namesEntity)
{
    std::string message = "Scene file \"" + path + "\": " + what;
    // The entity suffix is added only to messages that do not already name the entity, that is,
    // those not thrown as SceneError.
    if (entityBeingRead && !namesEntity)
        message += " (while reading entity \"" + entityBeingRead->name + "\", ReferenceID " +
                   std::to_string(entityBeingRead->ReferenceID) + ")";
    return message;
}

// The whole file. When it cannot be had: "No file to open" on standard error
// and `reason` ends the sentence "... could not be ".
bool ReadSceneText(const std::string& path, std::string& text, std::string& reason)
{
    std::string why;
    if (ReadWholeFile(path, text, why))
        return true;
    // This line goes to standard error for every kind of failure.
    std::fputs("No file to open\n", stderr);
    const FileKind kind = KindOfFile(path);
    // A missing path ends "could not be opened."; a directory ends "could not be read: it is a
    // directory."
    reason = kind == FileKind::Missing     ? "opened."
        : kind == FileKind::Directory      ? "read: it is a directory."
                                           : "read (" + why + ").";
    return false;
}

// Reads and parses the whole file; false with a reason when it cannot.
bool ReadSceneDocument(const std::string& path, json& document, std::string& error)
{
    std::string text, reason;
    if (!ReadSceneText(path, text, reason)) {
        error = "Scene file \"" + path + "\" could not be " + reason;
        return false;
    }
    try {
        // json::parse throws on malformed text; the error is caught below.
        document = json::parse(text);
    } catch (const json::exception& e) {
        // parse_error, and out_of_range for a number past what a double holds.
        error = "Scene file \"" + path + "\" is malformed: " + e.what();
        return false;
    }
    // The text parsed but its top level is an array, a number or another non-object.
    if (!document.is_object()) {
        error = "Scene file \"" + path + "\" holds " + document.type_name() + ", not a JSON object.";
        return false;
    }
    return true;
}

// BuildScene with its exceptions turned into one line.
bool BuildSceneReporting(const std::string& path, const json& document, std::string& error)
{
    try {
        BuildScene(document);
        return true;
    } catch (const json::exception& e) {
        // The JSON library's messages say nothing of where the error happened, so the entity being
        // read is added.
        error = DescribeFailure(path, e.what(), false);
    } catch (const SceneError& e) {
        error = DescribeFailure(path, e.what(), true);
    } catch (const std::exception& e) {
        // Anything else a component may throw (a length or allocation error).
        error = DescribeFailure(path, e.what(), false);
    }
    // Cleared here only on failure; on success BuildScene has already cleared it.
    entityBeingRead = nullptr;
    return false;
}

} // namespace

const Entity* EntityBeingRead() { return entityBeingRead; }

json LoadJsonFile(const std::string& path)
{
    std::string text, reason;
    if (!ReadSceneText(path, text, reason))
        return json();
    // Unlike ReadSceneDocument, a parse error propagates as an exception, and an unreadable file
    // gives a null json.
    return json::parse(text);
}

void BuildScene(const json& document)
{
    BuildSceneUnguarded(document);
    // Reached only when the build returns normally; after a throw, BuildSceneReporting clears it.
    entityBeingRead = nullptr;
}

void BuildSceneFromString(const std::string& text) { BuildScene(json::parse(text)); }

void ReadEntity(const json& object, Entity* entity)
{
    // With no path, error messages for this entity give no location in the file.
    ReadEntityAt(object, entity, nullptr, 1);
    entityBeingRead = nullptr;
}

void DeserializeComponents(const json& object, Entity* entity)
{
    DeserializeComponentsAt(object, entity);
    entityBeingRead = nullptr;
}

bool LoadSceneFile(const std::string& path, std::string& error)
{
    return LoadParsedSceneFile(ParseSceneFile(path), error);
}

ParsedSceneFile ParseSceneFile(const std::string& path)
{
    ParsedSceneFile parsed;
    parsed.path = path;
    // The result is not tested here: parsed.error stays empty on success, and LoadParsedSceneFile
    // tests it.
    ReadSceneDocument(path, parsed.document, parsed.error);
    return parsed;
}

bool LoadParsedSceneFile(const ParsedSceneFile& parsed, std::string& error)
{
    // A read or parse failure is returned as it is, without building or clearing anything.
    if (!parsed.error.empty()) {
        error = parsed.error;
        return false;
    }
    return BuildSceneReporting(parsed.path, parsed.document, error);
}

bool ReloadScene(const std::string& path)
{
    json document;
    std::string error;
    // The file is read and parsed before the running scene is cleared, so an unreadable or
    // malformed file leaves the current scene as it was.
    if (!ReadSceneDocument(path, document, error)) {
        Error(Sentence(error) + " The running scene stays.");
        return false;
    }
    // From here on a failure leaves a partial scene, since the old one is already gone.
    ClearScene();
    if (!BuildSceneReporting(path, document, error)) {
        Error(Sentence(error) + " The scene holds what was built before the error.");
        return false;
    }
    return true;
}
