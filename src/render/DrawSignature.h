// A hash of everything a draw would consume, so an image drawn from the same
// inputs can be kept instead of drawn again. Signing walks exactly what the
// passes walk; a drawable whose inputs cannot be read (an unknown kind, a
// particle callback we do not know) makes the signature unknown, and an
// unknown signature never matches anything.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class CameraComponent;
class Component;
class Entity;
class IRenderableComponent;
class Material;
class PostProcess;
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

// What one component's Draw hook would draw with this camera (null: screen space).
void SignComponentDraw(DrawSignature& signature, Component& component, CameraComponent* camera);
// What a text object's Draw would draw, but for where: its font, glyphs,
// layout, colours, settings and materials.
void SignTextObject(DrawSignature& signature, const TextObject& text);
// What DrawRenderable would draw.
void SignRenderable(DrawSignature& signature, IRenderableComponent& renderable, CameraComponent* camera);
// The walk of DrawEntity: the entity's Draw hooks when its IsWorldSpace equals
// the flag, then its children; nothing under an entity that is not ActiveSelf.
void SignEntityDraw(DrawSignature& signature, Entity* entity, CameraComponent* camera, bool worldSpace);
// The members TransparentPass would draw, in its order.
void SignTransparentPass(DrawSignature& signature, CameraComponent* camera, bool worldSpace);
// One effect of a chain: its kind, whether it runs, its inputs and material.
void SignPostProcess(DrawSignature& signature, PostProcess& effect);
// The GL state a window's passes start from and do not set themselves (blending).
void SignEntryGlState(DrawSignature& signature);

// Keeping images whose inputs did not change: on by default. Off, every frame
// is drawn in full as it always was, the whole main target cleared first (to
// compare pixels).
void SetImageReuse(bool on);
bool ImageReuse();
// Whether a window whose content is unchanged keeps its own last image while
// the frame around it is composed again. Off by default: in the shipped game,
// after the shock wave in the kernel core, kept window images showed an
// earlier stacking of the windows until something moved, and the cause is
// not found yet. Whole frames are still kept while nothing changed.
void SetWindowImageKeeping(bool on);
bool WindowImageKeeping();

// Tests only: a signature that leaves out a kind of input, to prove that the
// pixel comparisons catch a signature that misses something.
enum class SignatureBlindSpot { None, UniformValues, ModelMatrices };
void SetSignatureBlindSpot(SignatureBlindSpot blindSpot);
