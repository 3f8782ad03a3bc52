// The scene file: a JSON object with "SceneName" and "Entities", built in two
// passes. The first pass creates every entity with its pass-1 components (their
// Start runs), the second lets each component read its data (adding the pass-2
// ones first), so component data can refer to any entity of the file.
//
// Data errors surface as exceptions: the JSON library's parse_error and
// type_error, and SceneError for the scene's own structure (a missing
// "ReferenceID", a "position" without "y", ...). LoadSceneFile and ReloadScene
// catch them and report one line naming the file.
#pragma once
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ecs/Scene.h"

class Entity;

// kSceneFile, the file path and name of the scene: ecs/Scene.h.

// Entity nesting deeper than this is refused: every walk over the trees recurses.
inline constexpr int kMaxEntityDepth = 256;

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parsed file; a JSON null (and "No file to open" on standard error) when
// it cannot be opened. Malformed JSON throws the library's parse_error.
nlohmann::json LoadJsonFile(const std::string& path);

// Builds the document's entities into rootEntities; a document that is not an
// object builds nothing. On an exception the entities built so far stay in the
// scene (ClearScene removes them).
void BuildScene(const nlohmann::json& document);
// Parses `text` and builds it; throws what BuildScene and the parser throw.
void BuildSceneFromString(const std::string& text);

// The entity whose object the loader is reading (null outside a load), so
// that a component can name it in a warning.
const Entity* EntityBeingRead();

// First pass for one entity object and its subtree.
void ReadEntity(const nlohmann::json& object, Entity* entity);
// Second pass for one entity object and its subtree; children are found again
// by their "ReferenceID".
void DeserializeComponents(const nlohmann::json& object, Entity* entity);

// Start-up: reads, parses and builds the file. On failure returns false and
// sets `error` to one line naming the file and the reason (with the parser's
// line and column for malformed JSON); nothing is logged here.
bool LoadSceneFile(const std::string& path, std::string& error);

// LoadSceneFile in two halves. The first reads and parses the file: it needs
// neither GL nor the engine's state and logs nothing, so start-up runs it on
// a worker thread while the main window is made. The second builds it on the
// main thread; a file the first could not read or parse fails here with
// LoadSceneFile's error line.
struct ParsedSceneFile {
    std::string path;
    nlohmann::json document;
    std::string error; // empty when parsed
};
ParsedSceneFile ParseSceneFile(const std::string& path);
bool LoadParsedSceneFile(const ParsedSceneFile& parsed, std::string& error);

// A requested restart: the file is read and parsed before the running scene is
// cleared, so a file that cannot be opened or parsed leaves the scene as it was.
// Errors are logged. Returns whether the new scene was built completely.
bool ReloadScene(const std::string& path);
