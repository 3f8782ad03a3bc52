// The readers every from_json uses. A key is present when the object is a JSON
// object holding it; an absent key leaves the destination as it was. A value of
// the wrong type throws the JSON library's type_error 302 ("type must be
// boolean, but is null" and the like), which the scene loader reports.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// The conversions behind the readers.
// bool → 0 or 1; integers modulo 2^32; floating point truncated toward zero
// through a signed 32-bit integer.
uint32_t JsonToUint(const nlohmann::json& value);
// JsonToUint's value as a signed 32-bit integer (so 1e300 gives INT32_MIN
// rather than an undefined conversion).
int32_t JsonToInt(const nlohmann::json& value);
// bool → 0 or 1; numbers in single precision.
float JsonToFloat(const nlohmann::json& value);

bool HasKey(const nlohmann::json& object, std::string_view key);

// Each returns whether the key was present (and so read).
bool ReadBool(const nlohmann::json& object, std::string_view key, bool& destination);
// Null counts as absent.
bool ReadString(const nlohmann::json& object, std::string_view key, std::string& destination);
bool ReadUint(const nlohmann::json& object, std::string_view key, uint32_t& destination);
bool ReadFloat(const nlohmann::json& object, std::string_view key, float& destination);
// An object value gives "x", "y" (then "z", "w"); a missing one keeps its
// coordinate. A value that is not an object changes nothing.
bool ReadVec2(const nlohmann::json& object, std::string_view key, glm::vec2& destination);
bool ReadVec3(const nlohmann::json& object, std::string_view key, glm::vec3& destination);
bool ReadVec4(const nlohmann::json& object, std::string_view key, glm::vec4& destination);

// What the writers write for the readers above: {"x", "y"(, "z", "w")}.
nlohmann::json VecJson(glm::vec2 value);
nlohmann::json VecJson(glm::vec3 value);
nlohmann::json VecJson(glm::vec4 value);

// The top-level keys the readers looked up in one object, found or not: the
// check that every component's writer writes exactly what its reader reads
// compares them with a writer's output. Current while the scene's keyTrace
// points at it; lookups in other objects (a vector's "x") are not counted.
struct JsonKeyTrace {
    const nlohmann::json* object = nullptr;
    std::set<std::string, std::less<>> keys;
};
