/*
 * Tests the JSON field readers, each of which takes an object, a key and a destination. When the
 * value is not an object or the key is missing, a reader returns false and leaves the destination
 * as it was. A present value of the wrong type throws the library's type_error 302. Numbers and
 * booleans convert between each other, with the integer edge cases listed below. Vector readers
 * fill only the coordinates the object holds.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/JsonReaders.h"

using nlohmann::json;

namespace {

// Runs `read` and returns the exception text ("" when nothing was thrown).
template <class F>
std::string ThrownText(F read)
{
    try {
        read();
    } catch (const json::type_error& e) {
        // Only type_error is caught; any other exception escapes and fails the test. what()
        // already carries the bracketed id, so the id appears twice in the text.
        return std::to_string(e.id) + " " + e.what();
    }
    return "";
}

} // namespace

TEST(JsonReaders, UintConversions)
{
    struct Case {
        const char* value;
        uint32_t expected;
    };
    // Each case shows how a value becomes a uint32_t. For example, -3.99 truncates to the int32
    // -3, which wraps to 2^32 - 3 = 4294967293, and 2^64 - 1 keeps its low 32 bits, all ones.
    const Case cases[] = {
        {"5", 5u},
        {"true", 1u},
        {"false", 0u},
        {"4294967296", 0u},          // modulo 2^32
        {"4294967301", 5u},
        {"-1", 4294967295u},
        {"18446744073709551615", 4294967295u},
        {"3.99", 3u},                // toward zero
        {"-3.99", 4294967293u},      // through a signed 32-bit integer
        {"2147483647.5", 2147483647u},
        {"1e300", 0x80000000u},      // out of int32 range: defined here, not UB
        {"-1e300", 0x80000000u},
    };
    for (const Case& c : cases) {
        // Starts at 77 so that a read which returned true without writing would show up as a
        // mismatch.
        uint32_t out = 77;
        EXPECT_TRUE(ReadUint(json{{"k", json::parse(c.value)}}, "k", out)) << c.value;
        EXPECT_EQ(out, c.expected) << c.value;
    }
}

TEST(JsonReaders, FloatsAndBools)
{
    float f = 9.0f;
    // A boolean is accepted as a float, but ReadBool rejects a number, as the type-error cases
    // show.
    EXPECT_TRUE(ReadFloat(json{{"k", true}}, "k", f));
    EXPECT_EQ(f, 1.0f);
    ReadFloat(json{{"k", -3}}, "k", f);
    EXPECT_EQ(f, -3.0f);
    ReadFloat(json{{"k", 0.1}}, "k", f);
    // The double 0.1 narrowed to float equals the literal 0.1f exactly.
    EXPECT_EQ(f, 0.1f);
    bool b = false;
    EXPECT_TRUE(ReadBool(json{{"k", true}}, "k", b));
    EXPECT_TRUE(b);
}

TEST(JsonReaders, AbsentKeysAndNonObjectsLeaveTheDestination)
{
    bool b = true;
    std::string s = "keep";
    uint32_t u = 3;
    float f = 2.5f;
    glm::vec3 v(4.0f);
    // Covers an empty object, an object without the key, an array, a number and null: none holds
    // the key.
    for (const json& object : {json::object(), json{{"other", 1}}, json::array({1, 2}), json(5), json()}) {
        EXPECT_FALSE(ReadBool(object, "k", b));
        EXPECT_FALSE(ReadString(object, "k", s));
        EXPECT_FALSE(ReadUint(object, "k", u));
        EXPECT_FALSE(ReadFloat(object, "k", f));
        EXPECT_FALSE(ReadVec3(object, "k", v));
    }
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(u, 3u);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(v, glm::vec3(4.0f));
    // Null is absent for strings only.
    EXPECT_FALSE(ReadString(json{{"k", nullptr}}, "k", s));
    // A null value for any other reader throws instead; see the type-error cases.
    EXPECT_EQ(s, "keep");
    // Keys are exact.
    EXPECT_FALSE(ReadBool(json{{"K", false}}, "k", b));
}

TEST(JsonReaders, VectorsReadTheCoordinatesThatAreThere)
{
    glm::vec2 v2(-1.0f);
    glm::vec3 v3(-1.0f);
    glm::vec4 v4(-1.0f);
    ReadVec2(json::parse(R"({"k": {"y": 2}})"), "k", v2);
    EXPECT_EQ(v2, glm::vec2(-1.0f, 2.0f));
    // x and the boolean z are read; y is missing and keeps -1, and w is ignored by a
    // three-component reader.
    ReadVec3(json::parse(R"({"k": {"x": 1, "z": true, "w": 9}})"), "k", v3);
    EXPECT_EQ(v3, glm::vec3(1.0f, -1.0f, 1.0f));
    ReadVec4(json::parse(R"({"k": {"x": 1, "y": 2, "z": 3, "w": 4}})"), "k", v4);
    EXPECT_EQ(v4, glm::vec4(1.0f, 2.0f, 3.0f, 4.0f));
    // Not an object: nothing changes.
    for (const char* text : {R"({"k": [1, 2, 3, 4]})", R"({"k": 5})", R"({"k": null})", R"({"k": "xyzw"})"}) {
        glm::vec4 same(-1.0f);
        // The key exists, so true is returned even though the value is not an object and no
        // coordinate is read.
        EXPECT_TRUE(ReadVec4(json::parse(text), "k", same));
        EXPECT_EQ(same, glm::vec4(-1.0f)) << text;
    }
}

TEST(JsonReaders, WrongTypesThrowTheLibraryTypeErrors)
{
    bool b;
    std::string s;
    uint32_t u;
    float f;
    glm::vec2 v;
    // ReadUint does not convert the string "5", and a wrong coordinate inside a vector object
    // throws like a top-level value.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { ReadBool(json{{"k", 1}}, "k", b); }, "302 [json.exception.type_error.302] type must be boolean, but is number"},
        {[&] { ReadBool(json{{"k", nullptr}}, "k", b); }, "302 [json.exception.type_error.302] type must be boolean, but is null"},
        {[&] { ReadBool(json{{"k", "true"}}, "k", b); }, "302 [json.exception.type_error.302] type must be boolean, but is string"},
        {[&] { ReadString(json{{"k", 3}}, "k", s); }, "302 [json.exception.type_error.302] type must be string, but is number"},
        {[&] { ReadString(json{{"k", json::array()}}, "k", s); }, "302 [json.exception.type_error.302] type must be string, but is array"},
        {[&] { ReadString(json{{"k", false}}, "k", s); }, "302 [json.exception.type_error.302] type must be string, but is boolean"},
        {[&] { ReadUint(json{{"k", "5"}}, "k", u); }, "302 [json.exception.type_error.302] type must be number, but is string"},
        {[&] { ReadUint(json{{"k", nullptr}}, "k", u); }, "302 [json.exception.type_error.302] type must be number, but is null"},
        {[&] { ReadFloat(json{{"k", json::object()}}, "k", f); }, "302 [json.exception.type_error.302] type must be number, but is object"},
        {[&] { ReadVec2(json::parse(R"({"k": {"x": "1"}})"), "k", v); }, "302 [json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& [read, expected] : cases)
        EXPECT_EQ(ThrownText(read), expected);
}
