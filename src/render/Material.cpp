/*
 * Holds a program with the values and textures one drawing uses, recorded on the CPU and pushed to
 * GL on every Bind. Every setter goes through Record, which stores raw bytes in a UniformValue and
 * marks the owner's drawing changed when the entry is new or its bytes differ. SetTexture marks
 * only when a slot gets a different pointer. Bind makes the program current, binds each slot's
 * texture and then uploads every uniform by name.
 */
#include "render/Material.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "base/ChangeMarks.h"
#include "base/Log.h"
#include "ecs/Entity.h"
#include "render/Shader.h"
#include "render/Texture.h"

Material::Material(const std::string& vertexFile, const std::string& fragmentFile)
    : shader(GetShader({{GL_VERTEX_SHADER, vertexFile}, {GL_FRAGMENT_SHADER, fragmentFile}}))
{
}

Material::Material(Shader* shader) : shader(shader) {}

Material::Material(const Material& other) : shader(other.shader), textures(other.textures), uniforms(other.uniforms) {}

Material& Material::operator=(const Material& other)
{
    if (this == &other)
        return *this;
    shader = other.shader;
    textures = other.textures;
    uniforms = other.uniforms;
    MarkChanged();
    return *this;
}

void Material::MarkChanged() const
{
    // Effect is checked first, so an effect's material marks the effects even if an entity is set
    // as well.
    if (owner.effect)
        MarkEffectsChanged();
    else if (owner.entity)
        MarkEntityChanged(owner.entity);
    else
        MarkAllChanged();
}

uint32_t Material::ProgramToUse() const { return shader && shader->linked ? shader->program : 0; }

void Material::Record(const std::string& name, UniformType type, const void* data, size_t size, bool marks)
{
    if (!shader || !shader->linked)
        return;
    // try_emplace adds a zeroed entry only for a new name. An existing entry keeps its type, so
    // SetInt on a name first set by SetFloat stores the int's bits, and the upload reads them as a
    // float.
    auto [entry, inserted] = uniforms.try_emplace(name);
    if (inserted)
        entry->second.type = type;
    else if (std::memcmp(entry->second.value, data, size) == 0)
        return; // the same value again: nothing to draw anew
    std::memcpy(entry->second.value, data, size);
    if (marks)
        MarkChanged();
}

void Material::SetFloat(const std::string& name, float value) { Record(name, UniformType::Float, &value, sizeof value); }
void Material::SetInt(const std::string& name, int32_t value) { Record(name, UniformType::Int, &value, sizeof value); }
void Material::SetVec2(const std::string& name, glm::vec2 value) { Record(name, UniformType::Vec2, &value, sizeof value); }
void Material::SetVec3(const std::string& name, glm::vec3 value) { Record(name, UniformType::Vec3, &value, sizeof value); }
void Material::SetVec4(const std::string& name, glm::vec4 value) { Record(name, UniformType::Vec4, &value, sizeof value); }
void Material::SetDrawVec4(const std::string& name, glm::vec4 value)
{
    Record(name, UniformType::Vec4, &value, sizeof value, false);
}
void Material::SetMat4(const std::string& name, const glm::mat4& value)
{
    Record(name, UniformType::Mat4, glm::value_ptr(value), sizeof value);
}

void Material::SetTexture(Texture* texture, int slot)
{
    if (!texture) {
        Error("Nullptr texture passed");
        return;
    }
    if (!texture->IsComplete())
        Error("Texture is not complete");
    // operator[] makes a null entry for a new slot. Returning on the same pointer keeps a repeated
    // call from marking the drawing changed.
    Texture*& held = textures[slot];
    if (held == texture)
        return;
    held = texture;
    MarkChanged();
}

void Material::Bind()
{
    glUseProgram(ProgramToUse());
    for (const auto& [slot, texture] : textures)
        texture->BindToSlot(slot);
    glActiveTexture(GL_TEXTURE0);
    UploadUniforms();
}

void Material::UploadUniforms()
{
    const GLuint program = ProgramToUse();
    // glUniform calls write to the current program, so it is made current here too, and
    // UploadUniforms works without Bind.
    glUseProgram(program);
    for (const auto& [name, uniform] : uniforms) {
        // Asked on every upload: one program serves many materials, none keeps a location.
        const GLint location = glGetUniformLocation(program, name.c_str());
        // One float view serves every float case; a Mat4 is 16 column-major floats, hence no
        // transpose.
        const auto* f = reinterpret_cast<const GLfloat*>(uniform.value);
        switch (uniform.type) {
        case UniformType::Float:
            glUniform1fv(location, 1, f);
            break;
        case UniformType::Int:
            glUniform1iv(location, 1, reinterpret_cast<const GLint*>(uniform.value));
            break;
        case UniformType::Vec2:
            glUniform2f(location, f[0], f[1]);
            break;
        case UniformType::Vec3:
            glUniform3f(location, f[0], f[1], f[2]);
            break;
        case UniformType::Vec4:
            glUniform4f(location, f[0], f[1], f[2], f[3]);
            break;
        case UniformType::Mat4:
            glUniformMatrix4fv(location, 1, GL_FALSE, f);
            break;
        default:
            Error("Vennor Hasnt implemented a uniform system for this type");
            break;
        }
    }
}

const UniformValue* Material::FindUniform(const std::string& name) const
{
    auto found = uniforms.find(name);
    return found == uniforms.end() ? nullptr : &found->second;
}
