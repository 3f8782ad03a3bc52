// The desktop's layout on screens of every shape: whole pixels a texel, the
// largest that fits; every frame on the screen and none over another; on
// 16:9 exactly the places the shipped scene was written with.
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "windows/ScreenLayout.h"

namespace {

// A box in normalised screen coordinates, held in doubles so the 1e-5 edge and overlap tolerances
// are not lost to float rounding.
struct Corners {
    glm::dvec2 low, high;
};

// The frame's corners as GameWindowManager::FrameCorners makes them, in
// normalised coordinates, for content of `texels` at `texel` pixels each.
Corners FrameAround(glm::vec2 centre, glm::ivec2 texels, int texel, glm::ivec2 screen)
{
    const FrameShape f;
    // c is half the content's extent in normalised units, where 2 spans the screen: 100 texels at
    // 2 pixels on a 1280-wide screen give 200 / 1280 = 0.15625.
    const glm::dvec2 c = glm::dvec2(texels * texel) / glm::dvec2(screen);
    const glm::dvec2 p(centre);
    // The frame reaches past the content by a UV share of (c / 2 + border): leftUV and bottomUV on
    // the low side, 1 - rightUV and 1 - topUV on the high side.
    return {p - c - glm::dvec2(f.leftUV * (c.x / 2 + f.border), f.bottomUV * (c.y / 2 + f.border)),
            p + c + glm::dvec2((1 - f.rightUV) * (c.x / 2 + f.border), (1 - f.topUV) * (c.y / 2 + f.border))};
}

// The five places every layout has to fit; ExpectSound compares each pair once.
constexpr LayoutPlace kPlaces[] = {LayoutPlace::Game, LayoutPlace::Emp, LayoutPlace::Emf, LayoutPlace::Inventory,
                                   LayoutPlace::Hint};

// Frames on the screen, none over another, content edges on whole pixels.
void ExpectSound(const ScreenLayout& layout, glm::ivec2 screen)
{
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        const glm::ivec2 texels = LayoutPlaceTexels(kPlaces[i]);
        const glm::vec2 centre = layout.Place(kPlaces[i]);
        const Corners a = FrameAround(centre, texels, layout.texel, screen);
        // The 1e-5 slack lets a frame touch the screen edge exactly.
        EXPECT_TRUE(a.low.x >= -1 - 1e-5 && a.low.y >= -1 - 1e-5 && a.high.x <= 1 + 1e-5 && a.high.y <= 1 + 1e-5)
            << "place " << i << " leaves the screen";
        // The content's top left in pixels from the screen's top left: normalised x -1..1 maps to
        // 0..width and y is flipped; it must land on a whole pixel so each texel covers whole
        // pixels.
        const glm::dvec2 leftTop((centre.x + 1.0) * screen.x / 2 - texels.x * layout.texel / 2.0,
                                 (1.0 - centre.y) * screen.y / 2 - texels.y * layout.texel / 2.0);
        EXPECT_NEAR(leftTop.x, std::round(leftTop.x), 1e-3) << "place " << i;
        EXPECT_NEAR(leftTop.y, std::round(leftTop.y), 1e-3) << "place " << i;
        for (size_t j = i + 1; j < std::size(kPlaces); ++j) {
            const Corners b = FrameAround(layout.Place(kPlaces[j]), LayoutPlaceTexels(kPlaces[j]), layout.texel, screen);
            // Frames that only share an edge count as apart; s absorbs the rounding on that edge.
            const double s = 1e-5;
            const bool apart = a.high.x <= b.low.x + s || b.high.x <= a.low.x + s || a.high.y <= b.low.y + s ||
                               b.high.y <= a.low.y + s;
            EXPECT_TRUE(apart) << "places " << i << " and " << j << " overlap";
        }
    }
}

TEST(ScreenLayoutTest, EveryShapeGetsTheLargestWholeTexelThatFits)
{
    const glm::ivec2 screens[] = {{1280, 720}, {1920, 1080}, {3840, 2160}, {1024, 768}, {640, 480}, {800, 600},
                                  {1280, 800}, {1680, 1050}, {2560, 1080}, {3440, 1440}, {1366, 768},
                                  {1080, 1920}, {720, 1280}, {1440, 2560}};
    for (glm::ivec2 screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        const ScreenLayout layout = LayOutScreen(screen);
        ASSERT_TRUE(layout.fits);
        ExpectSound(layout, screen);
        // LayOutScreenAt reports whether a given texel fits; failing at texel + 1 shows the chosen
        // texel is the largest.
        EXPECT_FALSE(LayOutScreenAt(screen, layout.texel + 1)) << "a larger texel fits too";
        // Portrait screens stack; wide ones keep the game window left of the tools.
        if (screen.x >= screen.y)
            EXPECT_FALSE(layout.portrait);
    }
}

TEST(ScreenLayoutTest, SixteenByNineIsTheShippedSceneAtTwoAndThreePixelsATexel)
{
    std::ifstream file("Assets/PrototypeScene.json");
    ASSERT_TRUE(file) << "run from the build directory";
    const nlohmann::json scene = nlohmann::json::parse(file);
    // Each layout place's window in the scene: its 16:9 start and its size.
    std::map<std::string, std::pair<glm::vec2, glm::ivec2>> written;
    // std::function lets the lambda call itself over Children; only WindowComponents with a
    // layoutPlace are kept, and a repeated place name keeps the last one seen.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& entity) {
        for (const nlohmann::json& c : entity["Components"])
            if (c["componentName"] == "WindowComponent" && c.contains("layoutPlace"))
                written[c["layoutPlace"]] = {
                    {c["windowStartPosition"]["x"].get<float>(), c["windowStartPosition"]["y"].get<float>()},
                    {c["windowTexels"]["x"].get<int>(), c["windowTexels"]["y"].get<int>()}};
        for (const nlohmann::json& child : entity["Children"])
            walk(child);
    };
    for (const nlohmann::json& entity : scene["Entities"])
        walk(entity);
    // Exactly one scene window per place.
    ASSERT_EQ(written.size(), std::size(kPlaces));

    // 1280 / 2 and 1920 / 3 are both 640, 720 / 2 and 1080 / 3 both 360, so both screens give the
    // same texel grid and must reproduce the scene's start positions.
    for (auto [screen, texel] : {std::pair{glm::ivec2(1280, 720), 2}, std::pair{glm::ivec2(1920, 1080), 3}}) {
        SCOPED_TRACE(screen.y);
        const ScreenLayout layout = LayOutScreen(screen);
        EXPECT_EQ(layout.texel, texel);
        for (const auto& [name, startAndSize] : written) {
            LayoutPlace place = LayoutPlace::Game;
            ASSERT_TRUE(LayoutPlaceNamed(name, place)) << name;
            EXPECT_EQ(LayoutPlaceTexels(place), startAndSize.second) << name;
            EXPECT_NEAR(layout.Place(place).x, startAndSize.first.x, 1e-5f) << name;
            EXPECT_NEAR(layout.Place(place).y, startAndSize.first.y, 1e-5f) << name;
        }
    }
}

TEST(ScreenLayoutTest, AScreenTooSmallForTheLayoutGetsOnePixelATexel)
{
    // Zero and negative sizes are included: the layout must still come back with texel 1 and fits
    // false.
    for (glm::ivec2 screen : {glm::ivec2(320, 200), glm::ivec2(1, 1), glm::ivec2(0, 0), glm::ivec2(-5, 100)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        const ScreenLayout layout = LayOutScreen(screen);
        EXPECT_FALSE(layout.fits);
        EXPECT_EQ(layout.texel, 1);
    }
    LayoutPlace place = LayoutPlace::Game;
    // The return value, not place, says whether the name matched; a near miss and an empty name
    // both fail.
    EXPECT_FALSE(LayoutPlaceNamed("Gamewindow", place));
    EXPECT_FALSE(LayoutPlaceNamed("", place));
}

} // namespace
