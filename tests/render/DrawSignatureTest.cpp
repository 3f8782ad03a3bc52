// Components the signature has no reader for: one that keeps the base Draw
// hook draws nothing and leaves the signature known; one with a Draw of its
// own, however it inherits it, makes the signature unknown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/Component.h"
#include "render/Camera.h"
#include "render/DrawSignature.h"

namespace {

class Silent : public Component {};

class Drawing : public Component {
public:
    void Draw(CameraComponent*) override { ++draws; }
    int draws = 0;
};

class DrawingFurtherDown : public Drawing {};

// Component is not the first base: its vtable is a secondary one, reached
// through an adjusted pointer.
class Mixin {
public:
    virtual ~Mixin() = default;
    virtual int Value() { return 1; }
    int padding = 0;
};
class SilentSecond : public Mixin, public Component {};
class DrawingSecond : public Mixin, public Component {
public:
    void Draw(CameraComponent*) override {}
};

TEST(DrawSignatureTest, OnlyComponentsWithADrawOfTheirOwnMakeTheSignatureUnknown)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Component>()> make;
        bool drawsSomething;
    };
    const std::vector<Case> cases = {
        {"a camera", [] { return std::make_unique<CameraComponent>(); }, false},
        {"the base Draw", [] { return std::make_unique<Silent>(); }, false},
        {"its own Draw", [] { return std::make_unique<Drawing>(); }, true},
        {"a Draw inherited from a drawing class", [] { return std::make_unique<DrawingFurtherDown>(); }, true},
        {"the base Draw behind another base", [] { return std::make_unique<SilentSecond>(); }, false},
        {"its own Draw behind another base", [] { return std::make_unique<DrawingSecond>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Component> component = c.make();
        DrawSignature signature;
        SignComponentDraw(signature, *component, nullptr);
        EXPECT_EQ(signature.Known(), !c.drawsSomething);
    }
}

} // namespace
