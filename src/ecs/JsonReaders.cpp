/*
 * Reads typed values out of JSON objects for the component readers. Every lookup goes through
 * Find, which first records the key in the scene's keyTrace when that trace points at the object
 * being searched. So a key counts as looked up whether it is present or not. The numeric readers
 * convert through JsonToUint and JsonToFloat, and the vector readers use the same Find for each
 * coordinate.
 */
#include "ecs/JsonReaders.h"

#include <cmath>

#include "base/Context.h"
#include "ecs/Scene.h"

using nlohmann::json;

namespace {

void Trace(const json& object, std::string_view key)
{
    // Without a context or a scene, as when readers run outside the engine, nothing is traced.
    if (!HasContext() || !Ctx().scene)
        return;
    JsonKeyTrace* trace = Ctx().scene->keyTrace;
    // Only lookups in the traced object count; a nested lookup passes another object and is
    // ignored.
    if (trace && trace->object == &object)
        trace->keys.emplace(key);
}

const json* Find(const json& object, std::string_view key)
{
    Trace(object, key);
    // The key is traced before the type test, so a lookup in a non-object still counts.
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

template <int N>
bool ReadVec(const json& object, std::string_view key, glm::vec<N, float>& destination)
{
    const json* value = Find(object, key);
    if (!value)
        return false;
    // A present value that is not an object still reports true, though no coordinate changes.
    if (!value->is_object())
        return true;
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    for (int i = 0; i < N; ++i)
        if (const json* coordinate = Find(*value, kNames[i]))
            destination[i] = JsonToFloat(*coordinate);
    return true;
}

} // namespace

uint32_t JsonToUint(const json& value)
{
    switch (value.type()) {
    case json::value_t::boolean:
        // The integer cases wrap modulo 2^32: 4294967297 gives 1, and -1 gives 4294967295.
        return value.get<bool>() ? 1u : 0u;
    case json::value_t::number_unsigned:
        return static_cast<uint32_t>(value.get<uint64_t>());
    case json::value_t::number_integer:
        return static_cast<uint32_t>(value.get<int64_t>());
    case json::value_t::number_float: {
        const double d = value.get<double>();
        // Out of the int32 range the conversion is undefined in C++; take what
        // the x86 truncating instruction gives there (0x80000000).
        if (!(d > -2147483649.0 && d < 2147483648.0))
            return 0x80000000u;
        return static_cast<uint32_t>(static_cast<int32_t>(d));
    }
    default:
        // Strings, null, arrays and objects reach this case.
        return value.get<uint32_t>(); // throws "type must be number, but is ..."
    }
}

int32_t JsonToInt(const json& value) { return static_cast<int32_t>(JsonToUint(value)); }

float JsonToFloat(const json& value) { return value.get<float>(); }

json VecJson(glm::vec2 value) { return {{"x", value.x}, {"y", value.y}}; }
json VecJson(glm::vec3 value) { return {{"x", value.x}, {"y", value.y}, {"z", value.z}}; }
json VecJson(glm::vec4 value) { return {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}}; }

bool HasKey(const json& object, std::string_view key) { return Find(object, key) != nullptr; }

bool ReadBool(const json& object, std::string_view key, bool& destination)
{
    const json* value = Find(object, key);
    if (!value)
        return false;
    // A value that is not a boolean throws inside get, before destination is written.
    destination = value->get<bool>();
    return true;
}

bool ReadString(const json& object, std::string_view key, std::string& destination)
{
    const json* value = Find(object, key);
    if (!value || value->is_null())
        return false;
    destination = value->get<std::string>();
    return true;
}

bool ReadUint(const json& object, std::string_view key, uint32_t& destination)
{
    const json* value = Find(object, key);
    if (!value)
        return false;
    destination = JsonToUint(*value);
    return true;
}

bool ReadFloat(const json& object, std::string_view key, float& destination)
{
    const json* value = Find(object, key);
    if (!value)
        return false;
    destination = JsonToFloat(*value);
    return true;
}

bool ReadVec2(const json& object, std::string_view key, glm::vec2& destination) { return ReadVec<2>(object, key, destination); }
bool ReadVec3(const json& object, std::string_view key, glm::vec3& destination) { return ReadVec<3>(object, key, destination); }
bool ReadVec4(const json& object, std::string_view key, glm::vec4& destination) { return ReadVec<4>(object, key, destination); }
