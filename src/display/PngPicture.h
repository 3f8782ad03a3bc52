// Decoding a PNG file's bytes to RGBA with the checks a file from outside the
// game needs: the PNG signature, a size the header admits before anything is
// decoded, and stb_image's known faults kept away.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // top row first, 4 bytes a pixel
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Wider than three 8K screens side by side: no desktop of a player's.
inline constexpr int kMaxPngSide = 32768;
inline constexpr int64_t kMaxPngPixels = int64_t(1) << 27;

// False with `reason` when the bytes are not a PNG or it is too large.
bool DecodePng(std::vector<unsigned char> bytes, PngPicture& picture, std::string& reason);
// The file read whole (at most 256 MB) and decoded.
bool LoadPngFile(const std::string& path, PngPicture& picture, std::string& reason);
