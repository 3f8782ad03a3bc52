// A program plus the uniform values and textures one user draws it with. Values
// are recorded on the CPU and all sent again on every Bind.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include <glm/glm.hpp>

class Shader;
class Texture;

enum class UniformType : int32_t { Float = 0, Int = 1, Vec2 = 2, Vec3 = 3, Vec4 = 4, Mat4 = 5 };

// A type tag and a 64-byte value area holding a float, an int, 2 to 4 floats
// or a column-major 4x4 matrix from its start.
struct UniformValue {
    UniformType type = UniformType::Float;
    alignas(4) unsigned char value[64] = {};

    // The value area read as T (float, int32_t, glm::vec2 ... glm::mat4).
    template <class T>
    T As() const
    {
        static_assert(sizeof(T) <= sizeof(value));
        T out;
        std::memcpy(&out, value, sizeof(T));
        return out;
    }
};

class Entity;

// Whose drawing a material belongs to, so a change to it marks only that
// drawing's place (base/ChangeMarks). Unknown marks everything.
struct MaterialOwner {
    const Entity* entity = nullptr;
    bool effect = false; // a post effect's: marks the effects
};

class Material {
public:
    Material() = default;
    // A copy belongs to nobody yet; assigning keeps the target's owner and
    // counts as a change of its drawing.
    Material(const Material& other);
    Material& operator=(const Material& other);
    // The cached program of these two stage files.
    Material(const std::string& vertexFile, const std::string& fragmentFile);
    explicit Material(Shader* shader);

    // Record a value. Nothing is recorded while the program is unlinked; an
    // existing entry keeps the type it was created with.
    void SetFloat(const std::string& name, float value);
    void SetInt(const std::string& name, int32_t value);
    void SetVec2(const std::string& name, glm::vec2 value);
    void SetVec3(const std::string& name, glm::vec3 value);
    void SetVec4(const std::string& name, glm::vec4 value);
    void SetMat4(const std::string& name, const glm::mat4& value);
    // A value worked out afresh for each draw (such as the viewport it lands
    // in): recorded without marking the drawing changed, since the picture
    // it helps draw is the same wherever it is drawn.
    void SetDrawVec4(const std::string& name, glm::vec4 value);

    // Puts a texture into a slot (texture unit). Null is refused; an incomplete
    // texture is reported and stored all the same.
    void SetTexture(Texture* texture, int slot = 0);

    // Program current, slot textures bound, every recorded uniform uploaded.
    void Bind();
    // Program current and every recorded uniform uploaded; textures untouched.
    void UploadUniforms();

    // The recorded value of a uniform, or null.
    const UniformValue* FindUniform(const std::string& name) const;

    Shader* shader = nullptr;
    std::map<int, Texture*> textures;
    std::map<std::string, UniformValue> uniforms;
    // Set by whoever draws with the material (its component, or its effect).
    MaterialOwner owner;

    // Marks the owner's drawing changed (everything when the owner is unknown).
    void MarkChanged() const;

private:
    void Record(const std::string& name, UniformType type, const void* data, size_t size, bool marks = true);
    uint32_t ProgramToUse() const;
};
