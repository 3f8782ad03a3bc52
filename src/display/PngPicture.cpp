/*
 * Turns PNG bytes into a top-row-first RGBA picture, refusing, in this order, a missing signature,
 * an unreadable header, a size outside the limits and a size the byte count cannot hold, all
 * before stb_image decodes anything. LoadPngFile reads a file whole and hands its bytes to
 * DecodePng. Each refusal returns false with a one-line reason.
 */
#include "display/PngPicture.h"

#include <algorithm>
#include <cstring>

#include <stb_image.h>

#include "base/FileRead.h"
#include "render/Texture.h"

bool DecodePng(std::vector<unsigned char> bytes, PngPicture& picture, std::string& reason)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(signature, signature + 8, bytes.begin())) {
        reason = "not a PNG file";
        return false;
    }
    DropEmptyPngDataChunks(bytes);
    // stb_image takes an int length, so the count is capped at the largest int.
    const int size = static_cast<int>(std::min<size_t>(bytes.size(), 0x7FFFFFFF));
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) {
        reason = "its header cannot be read";
        return false;
    }
    if (width <= 0 || height <= 0 || width > kMaxPngSide || height > kMaxPngSide
        || int64_t(width) * height > kMaxPngPixels) {
        reason = "it says it is " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    // Deflate packs at most about 16384 one-bit pixels into a byte; a header
    // claiming more than that is cut short, and decoding it only costs time.
    if (double(width) * height > double(bytes.size()) * 16384.0) {
        reason = "it says it is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than its "
            + std::to_string(bytes.size()) + " bytes hold";
        return false;
    }
    // Top row first. Texture sets its own flip before each of its decodes.
    stbi_set_flip_vertically_on_load(false);
    unsigned char* decoded = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (!decoded) {
        const char* why = stbi_failure_reason();
        reason = std::string("it cannot be decoded (") + (why ? why : "unknown reason") + ")";
        return false;
    }
    picture.width = width;
    picture.height = height;
    // Four channels were asked for, so the buffer holds width * height * 4 bytes whatever the
    // file's own channel count; it is copied before stb's buffer is freed.
    picture.rgba.assign(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return true;
}

bool LoadPngFile(const std::string& path, PngPicture& picture, std::string& reason)
{
    std::string text;
    if (!ReadWholeFile(path, text, reason))
        return false;
    return DecodePng(std::vector<unsigned char>(text.begin(), text.end()), picture, reason);
}
