// A hash of what a text layer is drawn from, so the intro's console layer is
// drawn again only when its lines change. An unknown signature never matches.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class Material;
class Texture;
class TextObject;

class DrawSignature {
public:
    void Bytes(const void* data, size_t size);
    template <class T>
    void Add(const T& value)
    {
        Bytes(&value, sizeof(T));
    }
    void Add(const std::string& text);
    void AddTexture(const Texture* texture);
    void AddMaterial(const Material& material);
    // Something whose output we cannot predict: this signature matches nothing.
    void MarkUnknown() { known = false; }
    // A signature that matches nothing (no image kept yet).
    static DrawSignature Unknown()
    {
        DrawSignature signature;
        signature.known = false;
        return signature;
    }

    bool Known() const { return known; }
    uint64_t Value() const { return hash; }
    // Equal only when both are known and hash alike.
    bool Matches(const DrawSignature& other) const { return known && other.known && hash == other.hash; }

private:
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    bool known = true;
};

// What a text object's Draw would draw, but for where: its font, glyphs,
// layout, colours, settings and materials.
void SignTextObject(DrawSignature& signature, const TextObject& text);

// Keeping images whose inputs did not change: on by default. Off, every frame
// is drawn in full as it always was, the whole main target cleared first (to
// compare pixels).
void SetImageReuse(bool on);
bool ImageReuse();
// Whether a window whose view and world are unchanged shows its kept image
// while the frame around it is composed again (on by default; off, every
// composed frame draws every window).
void SetWindowImageKeeping(bool on);
bool WindowImageKeeping();
