// One OpenGL 2D texture with its size, formats and the file it came from.
// Made from image files (stb_image, flipped so row 0 is the picture's bottom),
// from pixel memory, or as a copy of another texture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// The longest side a texture of ours may have, whatever the GPU allows: a
// picture or a window past it would take gigabytes.
inline constexpr int kMaxTextureSide = 8192;
// kMaxTextureSide, or the GPU's texture and framebuffer limits if lower.
int MaxTextureSide();

class Texture {
public:
    static constexpr uint32_t kNoTexture = 0xFFFFFFFFu;

    // No texture (id -1); framebuffers fill such records in themselves.
    Texture() = default;
    // Loads an image file; nearest filtering.
    explicit Texture(const std::string& path);
    // From memory: pixels (or null for uninitialised storage), size, 1 to 4 channels.
    Texture(const void* pixels, glm::ivec2 size, int channels);
    // A new texture with the other's size, formats and level-0 pixels.
    Texture(const Texture& other);
    Texture(Texture&& other) noexcept;
    Texture& operator=(const Texture&) = delete;
    Texture& operator=(Texture&& other) noexcept;
    ~Texture();

    // Decodes an image file into the texture. A missing, locked or undecodable
    // file leaves the one-pixel white default picture.
    void LoadFromFile(const std::string& path);
    // Uploads 8-bit pixels of 1 to 4 channels; other counts are refused.
    void SetData(const void* pixels, glm::ivec2 size, int channels);
    // glTexImage2D with these formats; wrap set to repeat; leaves the texture bound.
    void UploadPixels(const void* pixels, glm::ivec2 size, uint32_t format, int32_t internalFormat, uint32_t type);
    // Binds to texture unit `slot` (0 to 7).
    void BindToSlot(int slot) const;
    // Copies a rectangle of level 0 from `source`; clipped so it never reaches
    // this texture's last column or row.
    void CopyRegion(const Texture& source, int sourceX, int sourceY, int x, int y, int width, int height);
    // Has a name and a size other than 0 x 0.
    bool IsComplete() const;

    uint32_t id = kNoTexture;
    glm::ivec2 size{0, 0};
    uint32_t format = 0xFFFFFFFFu;
    int32_t internalFormat = -1;
    uint32_t type = 0x1401; // GL_UNSIGNED_BYTE
    std::string path;
};

// Takes empty data chunks out of a PNG file's bytes: stb_image 2.27 copies
// a first empty one to a null buffer. Other bytes are left as they are.
void DropEmptyPngDataChunks(std::vector<unsigned char>& bytes);

// Counts uploads, copies and deletions of texture pixels: an image drawn from
// textures is still valid while this has not moved.
uint64_t TextureContentChanges();

// GL_RED, GL_RG, GL_RGB or GL_RGBA for 1 to 4 channels; 0 for any other count.
uint32_t FormatForChannels(int channels);
// Channels per pixel of a pixel-transfer format (1 for unknown ones).
int ChannelsOfFormat(uint32_t format);
