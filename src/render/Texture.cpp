#include "render/Texture.h"
#include "base/ChangeMarks.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include <GL/glew.h>
#include <stb_image.h>

#include "base/FileRead.h"
#include "base/Log.h"
#include "render/FileOpenRetry.h"
#include "render/GpuResources.h"

namespace {

// Shown when a picture cannot be had: one opaque white pixel.
const unsigned char kDefaultPixel[4] = {255, 255, 255, 255};

int BytesOfType(uint32_t type)
{
    switch (type) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE:
        return 1;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
    case GL_HALF_FLOAT:
        return 2;
    default:
        return 4;
    }
}

// Files past this are not pictures of ours, and stb_image counts in int.
constexpr size_t kMaxPictureFileBytes = 64u << 20;

// No format the decoder reads packs more pixels into a byte than this (a
// one-bit PNG at deflate's best, 8 x 1032, comes closest); a file whose header
// claims more is cut short, and the decoder would fill the rest with zeros
// after minutes of work on a few bytes.
constexpr double kMaxPixelsPerFileByte = 16384.0;

// stb_image 2.27 writes past its Huffman tables when a JPEG's table declares
// more than 256 codes; such a picture must not reach it. Walks the markers
// (entropy-coded data between them skipped) and checks every table.
bool JpegHuffmanTablesFit(const std::vector<unsigned char>& bytes)
{
    const size_t size = bytes.size();
    // The decoder skips 0xFF fill bytes before every marker, the first included.
    size_t at = 0;
    while (at < size && bytes[at] == 0xFF)
        ++at;
    if (at == 0 || at >= size || bytes[at] != 0xD8)
        return true; // not a JPEG
    ++at;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) {
            ++at; // entropy-coded data after a scan
            continue;
        }
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF || marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += marker == 0xFF ? 1 : 2; // fill, stuffed byte or a marker without length
            continue;
        }
        if (marker == 0xD9)
            return true;
        const size_t length = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        const size_t end = std::min(size, at + 2 + length);
        if (marker == 0xC4) {
            // As the decoder reads it: tables follow while the segment's count
            // is not used up, a last one reaching past the segment included.
            long remaining = static_cast<long>(length) - 2;
            for (size_t table = at + 4; remaining > 0 && table < size;) {
                size_t codes = 0;
                for (size_t i = 1; i <= 16; ++i)
                    codes += table + i < size ? bytes[table + i] : 0;
                if (codes > 256)
                    return false;
                table += 17 + codes;
                remaining -= static_cast<long>(17 + codes);
            }
        }
        at = std::max(end, at + 2);
    }
    return true;
}

// stb_image 2.27 reads a PNM header's numbers into an int without a bound, so
// a long one overflows it. Reads the header as the decoder does (whitespace
// and # comments between width, height and maximum value) and says whether
// every number fits.
bool PnmHeaderNumbersFit(const std::vector<unsigned char>& bytes)
{
    const size_t size = bytes.size();
    if (size < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '6'))
        return true; // not a PNM the decoder reads
    size_t at = 2;
    auto next = [&]() -> char { return at < size ? static_cast<char>(bytes[at++]) : '\0'; };
    auto atEnd = [&] { return at >= size; };
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    char c = next();
    for (int field = 0; field < 3; ++field) {
        for (;;) {
            while (!atEnd() && isSpace(c))
                c = next();
            if (atEnd() || c != '#')
                break;
            while (!atEnd() && c != '\n' && c != '\r')
                c = next();
        }
        long long value = 0;
        while (!atEnd() && c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (value > std::numeric_limits<int>::max())
                return false;
            c = next();
        }
    }
    return true;
}

void SetNearestFilter()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

} // namespace

// stb_image 2.27 copies a PNG's first data chunk into a buffer it has not yet
// made when that chunk is empty (memcpy to null). An empty chunk adds nothing
// to the picture's data, so such chunks are taken out before it decodes.
void DropEmptyPngDataChunks(std::vector<unsigned char>& bytes)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin()))
        return;
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const size_t length = size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 | size_t(bytes[at + 2]) << 8 |
                              bytes[at + 3];
        if (length == 0 && std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IDAT")) {
            bytes.erase(bytes.begin() + at, bytes.begin() + at + 12);
            continue;
        }
        if (length > bytes.size() - at - 12)
            return; // truncated: the decoder reports it
        at += 12 + length;
    }
}

int MaxTextureSide()
{
    static const int side = [] {
        int limit = kMaxTextureSide;
        for (GLenum name : {GL_MAX_TEXTURE_SIZE, GL_MAX_FRAMEBUFFER_WIDTH, GL_MAX_FRAMEBUFFER_HEIGHT}) {
            GLint value = 0;
            glGetIntegerv(name, &value);
            if (value > 0)
                limit = std::min(limit, static_cast<int>(value));
        }
        return limit;
    }();
    return side;
}

uint64_t TextureContentChanges() { return Gpu().textureContentChanges; }

uint32_t FormatForChannels(int channels)
{
    switch (channels) {
    case 1: return GL_RED;
    case 2: return GL_RG;
    case 3: return GL_RGB;
    case 4: return GL_RGBA;
    default: return 0;
    }
}

int ChannelsOfFormat(uint32_t format)
{
    switch (format) {
    case GL_RG: return 2;
    case GL_RGB: return 3;
    case GL_RGBA: return 4;
    default: return 1;
    }
}

Texture::Texture(const std::string& filePath)
{
    glGenTextures(1, &id);
    LoadFromFile(filePath);
    glBindTexture(GL_TEXTURE_2D, id);
    SetNearestFilter();
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::Texture(const void* pixels, glm::ivec2 pixelSize, int channels)
{
    glGenTextures(1, &id);
    // The size is stored by the upload, so a refused channel count leaves an
    // incomplete texture that materials and framebuffers report.
    format = FormatForChannels(channels);
    internalFormat = static_cast<int32_t>(format);
    SetData(pixels, pixelSize, channels);
    glBindTexture(GL_TEXTURE_2D, id);
    SetNearestFilter();
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::Texture(const Texture& other)
    : size(other.size), format(other.format), internalFormat(other.internalFormat), type(other.type)
{
    glGenTextures(1, &id);
    if (!other.IsComplete())
        return;
    // Sized by the real pixel format: float attachments hold far more than 4 bytes a pixel.
    const size_t bytes = static_cast<size_t>(size.x) * size.y * ChannelsOfFormat(format) * BytesOfType(type);
    std::vector<unsigned char> pixels(bytes);
    glBindTexture(GL_TEXTURE_2D, other.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, type, pixels.data());
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    ++Gpu().textureContentChanges;
    MarkAllChanged(); // who shows the picture is not known here
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, format, type, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::Texture(Texture&& other) noexcept
    : id(std::exchange(other.id, kNoTexture)), size(other.size), format(other.format),
      internalFormat(other.internalFormat), type(other.type), path(std::move(other.path))
{
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    if (this != &other) {
        if (id != kNoTexture) {
            ++Gpu().textureContentChanges;
            MarkAllChanged(); // who shows the picture is not known here
            glDeleteTextures(1, &id);
        }
        id = std::exchange(other.id, kNoTexture);
        size = other.size;
        format = other.format;
        internalFormat = other.internalFormat;
        type = other.type;
        path = std::move(other.path);
    }
    return *this;
}

Texture::~Texture()
{
    if (id != kNoTexture) {
        // A later texture may get this name.
        ++Gpu().textureContentChanges;
        MarkAllChanged(); // who shows the picture is not known here
        glDeleteTextures(1, &id);
    }
}

void Texture::LoadFromFile(const std::string& filePath)
{
    path = filePath;
    std::vector<unsigned char> bytes;
    bool read = false;
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec)) {
        Error("Texture File request: " + filePath + " Does not exist!");
    } else if (std::string special; IsSpecialFile(filePath, special)) {
        // Refused before any open: a FIFO would block the open itself.
        Warning("Picture " + filePath + " could not be read (" + special + "); it shows the default picture.");
    } else {
        std::ifstream file;
        const bool opened = OpenWithRetry(file, filePath, std::ios::in | std::ios::binary, [] {
            Warning("File exists but could not be opened. assuming it is being written to and will wait.");
        });
        if (opened) {
            file.close();
            std::string text, reason;
            read = ReadWholeFile(filePath, text, reason, kMaxPictureFileBytes);
            if (read)
                bytes.assign(text.begin(), text.end());
            else
                Warning("Picture " + filePath + " could not be read (" + reason + "); it shows the default picture.");
        } else {
            Error("Texture File request: " + filePath + " could not be opened. using default");
        }
    }

    // Whatever went wrong above, an empty buffer fails to decode and the
    // default picture takes its place.
    stbi_set_flip_vertically_on_load(true);
    int width = 0, height = 0, channels = 0;
    // Before stb_image sees any of it: even reading the header builds the tables.
    if (!JpegHuffmanTablesFit(bytes)) {
        Warning("Picture " + filePath + " is a damaged JPEG (a Huffman table holds more than 256 codes); "
                "it shows the default picture.");
        bytes.clear();
        read = false;
    }
    if (!PnmHeaderNumbersFit(bytes)) {
        Warning("Picture " + filePath + " is a damaged PNM (a number in its header is too large); "
                "it shows the default picture.");
        bytes.clear();
        read = false;
    }
    // stb_image 2.27 loops for ever on a run-length Radiance picture cut short
    // (a zero count at the end never advances); the game has no use for them.
    if (!bytes.empty() && stbi_is_hdr_from_memory(bytes.data(), static_cast<int>(bytes.size()))) {
        Warning("Picture " + filePath + " is a Radiance HDR picture, which the game does not read; "
                "it shows the default picture.");
        bytes.clear();
        read = false;
    }
    DropEmptyPngDataChunks(bytes);
    const int byteCount = static_cast<int>(bytes.size());
    // The header first: a picture whose size no texture can have is refused
    // before gigabytes are decoded for it.
    if (!bytes.empty() && stbi_info_from_memory(bytes.data(), byteCount, &width, &height, &channels) &&
        (width > MaxTextureSide() || height > MaxTextureSide())) {
        Warning("Picture " + filePath + " is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than the " + std::to_string(MaxTextureSide()) +
                " a side a texture may have here; it shows the default picture.");
        bytes.clear();
        read = false;
    } else if (!bytes.empty() && width > 0 && height > 0 &&
               double(width) * height > double(bytes.size()) * kMaxPixelsPerFileByte) {
        Warning("Picture " + filePath + " says it is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than its " + std::to_string(bytes.size()) +
                " bytes can hold; it shows the default picture.");
        bytes.clear();
        read = false;
    }
    unsigned char* decoded = bytes.empty()
        ? nullptr
        : stbi_load_from_memory(bytes.data(), byteCount, &width, &height, &channels, 0);
    const unsigned char* pixels = decoded;
    if (!decoded) {
        if (read) {
            Warning("Internal texture read failure?!?. using default");
            // stb_image's reason is that of its last call, which an empty file never made.
            const char* reason = bytes.empty() ? "the file is empty" : stbi_failure_reason();
            Warning("Picture " + filePath + " could not be decoded (" + (reason ? reason : "unknown reason") +
                    "); it shows the default picture.");
        }
        width = height = 1;
        channels = 4;
        pixels = kDefaultPixel;
    }
    format = FormatForChannels(channels);
    internalFormat = static_cast<int32_t>(format);
    SetData(pixels, {width, height}, channels);
    if (decoded)
        stbi_image_free(decoded);
}

void Texture::SetData(const void* pixels, glm::ivec2 pixelSize, int channels)
{
    if (channels < 1 || channels > 4) {
        Error("Fucking Idiot");
        return;
    }
    const uint32_t channelFormat = FormatForChannels(channels);
    UploadPixels(pixels, pixelSize, channelFormat, static_cast<int32_t>(channelFormat), GL_UNSIGNED_BYTE);
}

void Texture::UploadPixels(const void* pixels, glm::ivec2 pixelSize, uint32_t pixelFormat, int32_t internal,
                           uint32_t pixelType)
{
    ++Gpu().textureContentChanges;
    MarkAllChanged(); // who shows the picture is not known here
    size = pixelSize;
    glBindTexture(GL_TEXTURE_2D, id);
    // Decoded images and screenshots are tightly packed rows of any width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, size.x, size.y, 0, pixelFormat, pixelType, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void Texture::BindToSlot(int slot) const
{
    if (slot > 7)
        Error("no more than 7 idiot");
    glActiveTexture(GL_TEXTURE0 + slot);
    glBindTexture(GL_TEXTURE_2D, id);
}

void Texture::CopyRegion(const Texture& source, int sourceX, int sourceY, int x, int y, int width, int height)
{
    if (x < 0 || y < 0 || x >= size.x || y >= size.y)
        return;
    width = std::min(width, size.x - x - 1);
    height = std::min(height, size.y - y - 1);
    if (width <= 0 || height <= 0)
        return;
    ++Gpu().textureContentChanges;
    MarkAllChanged(); // who shows the picture is not known here
    glCopyImageSubData(source.id, GL_TEXTURE_2D, 0, sourceX, sourceY, 0, id, GL_TEXTURE_2D, 0, x, y, 0, width,
                       height, 1);
}

bool Texture::IsComplete() const { return id != kNoTexture && (size.x != 0 || size.y != 0); }
