// Window components read from scene text: the window they make, its size on a
// screen of known size, its camera, and what a scene reload does to windows.
#include <gtest/gtest.h>

#include "ecs/SceneLoader.h"
#include "render/Texture.h"
#include "support/LogCapture.h"
#include "windows/ScreenLayout.h"
#include "windows/WindowComponent.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

// Helpers for scenes holding a single window component.
class WindowComponentTest : public WindowSceneTest {
protected:
    // One entity with a window component made of `keys`, and a camera entity
    // (ID 1) with orthographicSize 4.
    static std::string SceneWith(const std::string& keys, const std::string& more = "")
    {
        // `keys` is spliced in right after "componentName", so it must start with a key and carry
        // no leading comma; `more` is appended after the window entity and must start with a
        // comma.
        return R"({"Entities": [
            {"ReferenceID": 1, "EntityName": "Cam", "Components": [{"componentName": "CameraComponent", "orthographicSize": 4}]},
            {"ReferenceID": 2, "EntityName": "Win", "Components": [{"componentName": "WindowComponent", )" +
               keys + "}]}" + more + "]}";
    }
    // Gives nullptr for an unknown entity, instead of asking a null entity for its component.
    static WindowComponent* WindowComponentOf(const char* entityName)
    {
        Entity* entity = FindEntity(entityName);
        return entity ? GetComponent<WindowComponent>(entity) : nullptr;
    }
};

// On a 1920 x 1080 screen, scale 0.5 gives a height of 540 and the 16:9 ratio a width of 540 x 16
// / 9 = 960, half the screen each way.
TEST_F(WindowComponentTest, RatioAndScaleGiveTheWindowsPixelSizeOnTheScreen)
{
    SetScreenSizeOverride({1920, 1080});
    BuildSceneFromString(SceneWith(R"("windowName": "Wide", "isEnabled": true, "windowRatio": {"x": 16, "y": 9},
        "windowScale": 0.5, "cameraEntityID": 1, "windowStartPosition": {"x": -0.25, "y": 0.3})"));
    GameWindow* window = GameWindowManager::Get().FindWindow("Wide");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pixelSize, glm::ivec2(960, 540));
    EXPECT_EQ(window->relativeSize, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(window->position, glm::vec2(-0.25f, 0.3f));
    EXPECT_TRUE(window->isOpen);
    // No "isCameraStatic" key is given, so the camera follows the window.
    EXPECT_TRUE(window->cameraFollowsWindow);
    // The component must point at the same window the manager holds.
    EXPECT_EQ(WindowComponentOf("Win")->window, window);

    // A 4:3 window at a third of the height on the same screen.
    ClearScene();
    // 1080 / 3 = 360 high and 360 x 4 / 3 = 480 wide; with no "isEnabled" key, the window starts
    // closed.
    BuildSceneFromString(SceneWith(R"("windowName": "Square", "windowRatio": {"x": 4, "y": 3}, "windowScale": 0.33333334,
        "cameraEntityID": 1)"));
    window = GameWindowManager::Get().FindWindow("Square");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pixelSize, glm::ivec2(480, 360));
    EXPECT_FALSE(window->isOpen);
}

// A start place that would put part of the window (its frame included) off
// the screen is moved onto it; a following camera then looks, with the window
// at that place, where the scene put the camera, on any screen shape.
TEST_F(WindowComponentTest, AWindowStartsWhollyOnTheScreenOverItsCamerasPlace)
{
    struct Case {
        glm::ivec2 screen;
        glm::vec2 start;
    };
    // On the 720 x 1280 screen, a 16:9 window at half the height is 640 high and about 1138 wide,
    // so it is wider than the screen.
    const Case cases[] = {{{1920, 1080}, {-0.25f, 0.5f}}, {{1024, 768}, {-0.9f, -0.1f}}, {{720, 1280}, {0.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        ClearScene();
        SetScreenSizeOverride(c.screen);
        // Here the orthographic size sits on the window component and the camera has none; the
        // camera is placed at (3, -2, 1).
        BuildSceneFromString(R"({"Entities": [
            {"ReferenceID": 1, "EntityName": "Cam", "Transform": {"position": {"x": 3, "y": -2, "z": 1}},
             "Components": [{"componentName": "CameraComponent"}]},
            {"ReferenceID": 2, "EntityName": "Win", "Components": [{"componentName": "WindowComponent",
             "windowName": "Wide", "isEnabled": true, "windowRatio": {"x": 16, "y": 9}, "windowScale": 0.5,
             "orthographicSize": 4, "cameraEntityID": 1, "windowStartPosition": {"x": )" +
                             std::to_string(c.start.x) + R"(, "y": )" + std::to_string(c.start.y) + "}}]}]}");
        GameWindow* window = GameWindowManager::Get().FindWindow("Wide");
        ASSERT_NE(window, nullptr);
        const auto [low, high] = GameWindowManager::Get().FrameCorners(*window, window->position);
        // The x bounds are checked only when the frame is at most 2 wide, the whole screen; the
        // 720 x 1280 case is wider and cannot fit.
        if (high.x - low.x <= 2.0f) {
            EXPECT_GE(low.x, -1.0f - 1e-5f);
            EXPECT_LE(high.x, 1.0f + 1e-5f);
        }
        EXPECT_GE(low.y, -1.0f - 1e-5f);
        EXPECT_LE(high.y, 1.0f + 1e-5f);
        // After being moved onto the screen, the window's start position equals its current
        // position.
        EXPECT_EQ(window->startPosition, window->position);
        // The camera's place is read only after one render, and it must still be at (3, -2) to
        // within 1/32 of a unit, however far the window was moved.
        const Framebuffer* drawn = GameWindowManager::Get().RenderWindowContent(*window);
        ASSERT_NE(drawn, nullptr);
        const glm::vec3 looks = window->camera->entity->transform.WorldPosition();
        EXPECT_NEAR(looks.x, 3.0f, 1.0f / 32);
        EXPECT_NEAR(looks.y, -2.0f, 1.0f / 32);
    }
}

// A window given in texels is that many times the screen's texel size and,
// with a layout place, starts there; older keys alone keep their meaning, and
// a bad size or an unknown place is said once and the older keys used.
TEST_F(WindowComponentTest, AWindowInTexelsTakesTheScreensTexelSizeAndItsLayoutPlace)
{
    struct Case {
        const char* what;
        glm::ivec2 screen;
        std::string keys;
        glm::ivec2 pixels;
        bool atLayoutPlace;
        std::string warning;
    };
    // These older keys alone give, on 1024 x 768, 768 x 0.25 = 192 high and twice that, 384, wide.
    const std::string old = R"("windowRatio": {"x": 2, "y": 1}, "windowScale": 0.25, "windowStartPosition": {"x": 0.1, "y": 0.2})";
    // 160 x 96 texels come to 320 x 192 at 2 pixels a texel (1280 x 720), 480 x 288 at 3 (1920 x
    // 1080) and 160 x 96 at 1 (1024 x 768). On 320 x 240 the older keys apply, 60 high and 120
    // wide, with no warning.
    const Case cases[] = {
        {"16:9 at 2 pixels a texel", {1280, 720}, old + R"(, "windowTexels": {"x": 160, "y": 96}, "layoutPlace": "EMFWindow")",
         {320, 192}, true, ""},
        {"16:9 at 3", {1920, 1080}, old + R"(, "windowTexels": {"x": 160, "y": 96}, "layoutPlace": "EMFWindow")",
         {480, 288}, true, ""},
        {"4:3 at 1", {1024, 768}, old + R"(, "windowTexels": {"x": 160, "y": 96}, "layoutPlace": "EMFWindow")",
         {160, 96}, true, ""},
        {"texels without a place", {1024, 768}, old + R"(, "windowTexels": {"x": 160, "y": 96})", {160, 96}, false, ""},
        {"older keys only", {1024, 768}, old, {384, 192}, false, ""},
        {"a screen too small for the layout", {320, 240}, old + R"(, "windowTexels": {"x": 160, "y": 96}, "layoutPlace": "EMFWindow")",
         {120, 60}, false, ""},
        {"a size of nothing", {1024, 768}, old + R"(, "windowTexels": {"x": 0, "y": 96})", {384, 192}, false,
         "WindowComponent W: \"windowTexels\" is not a size; \"windowRatio\" and \"windowScale\" give the window's size."},
        {"an unknown place", {1024, 768}, old + R"(, "layoutPlace": "Attic")", {384, 192}, false,
         "WindowComponent W: \"layoutPlace\" \"Attic\" is no place of the screen layout; the window starts at "
         "\"windowStartPosition\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearScene();
        SetScreenSizeOverride(c.screen);
        LogCapture log;
        // With a static camera, the window's camera keeps its own orthographic size.
        BuildSceneFromString(SceneWith(R"("windowName": "W", "cameraEntityID": 1, "isCameraStatic": true, )" + c.keys));
        GameWindow* window = GameWindowManager::Get().FindWindow("W");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->pixelSize, c.pixels);
        // The expected start comes from the same layout for the same screen, or from keeping (0.1,
        // 0.2) on the screen the way the manager does.
        const glm::vec2 expected = c.atLayoutPlace ? LayOutScreen(c.screen).Place(LayoutPlace::Emf)
                                                   : GameWindowManager::Get().KeepOnScreen(*window, {0.1f, 0.2f});
        EXPECT_EQ(window->startPosition, expected);
        // Every warning is counted, not just the expected one, so a case that expects none fails
        // on any warning, and one that expects a warning fails on a second.
        int warnings = 0;
        for (const LoggedLine& line : log.Lines())
            warnings += line.level == LOG_LEVEL_WARNING;
        EXPECT_EQ(warnings, c.warning.empty() ? 0 : 1);
        if (!c.warning.empty())
            EXPECT_EQ(log.Count(c.warning, LOG_LEVEL_WARNING), 1) << c.warning;
    }
}

TEST_F(WindowComponentTest, ARatioWithoutHeightIsReportedAndGivesASquareWindow)
{
    SetScreenSizeOverride({1920, 1080});
    LogCapture log;
    BuildSceneFromString(SceneWith(R"("windowName": "Flat", "windowRatio": {"x": 3, "y": 0}, "windowScale": 0.5,
        "cameraEntityID": 1)"));
    GameWindow* window = GameWindowManager::Get().FindWindow("Flat");
    ASSERT_NE(window, nullptr);
    // A y of 0 falls back to a square window at the scale's height: 1080 x 0.5 = 540 each way.
    EXPECT_EQ(window->pixelSize, glm::ivec2(540, 540));
    EXPECT_EQ(log.Count("WindowComponent Flat: windowRatio has y = 0; the window is made square.", LOG_LEVEL_WARNING),
              1);
}

// The camera's own orthographic size in SceneWith is 4. A moving camera takes 0.5 x 10 = 5 from
// the window; a static one keeps its 4.
TEST_F(WindowComponentTest, AMovingCameraTakesScaleTimesSizeAndAStaticOneKeepsItsOwn)
{
    SetScreenSizeOverride({800, 600});
    BuildSceneFromString(SceneWith(R"("windowName": "Moving", "windowRatio": {"x": 1, "y": 1}, "windowScale": 0.5,
        "orthographicSize": 10, "cameraEntityID": 1)"));
    CameraComponent* camera = GetComponent<CameraComponent>(FindEntity("Cam"));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    // The camera also records the window it shows.
    EXPECT_EQ(camera->targetWindow, GameWindowManager::Get().FindWindow("Moving"));

    ClearScene();
    BuildSceneFromString(SceneWith(R"("windowName": "Still", "isCameraStatic": true, "windowRatio": {"x": 1, "y": 1},
        "windowScale": 0.5, "orthographicSize": 10, "cameraEntityID": 1)"));
    camera = GetComponent<CameraComponent>(FindEntity("Cam"));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    EXPECT_FALSE(GameWindowManager::Get().FindWindow("Still")->cameraFollowsWindow);
}

TEST_F(WindowComponentTest, ACameraDeclaredLaterResolvesAndAMissingOneIsReported)
{
    SetScreenSizeOverride({800, 600});
    LogCapture log;
    // The window entity with ID 5 names camera 6, which comes later in the text, so camera
    // references are resolved only after every entity has been read. ID 99 names no entity at all.
    BuildSceneFromString(R"({"Entities": [
        {"ReferenceID": 5, "EntityName": "Early", "Components": [{"componentName": "WindowComponent",
            "windowName": "Early", "windowRatio": {"x": 1, "y": 1}, "windowScale": 0.25, "cameraEntityID": 6}]},
        {"ReferenceID": 7, "EntityName": "Blind", "Components": [{"componentName": "WindowComponent",
            "windowName": "Blind", "windowRatio": {"x": 1, "y": 1}, "windowScale": 0.25, "cameraEntityID": 99}]},
        {"ReferenceID": 6, "EntityName": "LateCam", "Components": [{"componentName": "CameraComponent"}]}]})");
    GameWindowManager& manager = GameWindowManager::Get();
    ASSERT_EQ(manager.windows.size(), 2u);
    EXPECT_EQ(manager.windows[0]->name, "Early"); // declaration order, earlier in front
    EXPECT_EQ(manager.windows[0]->camera, GetComponent<CameraComponent>(FindEntity("LateCam")));
    // An unresolved camera leaves the window without one, with one error from SetCamera and one
    // warning naming the entity and the ID.
    EXPECT_EQ(manager.windows[1]->camera, nullptr);
    EXPECT_EQ(log.Count("GameWindow::SetCamera: nullptr camera was passed", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(log.Count("Entity \"Blind\": \"cameraEntityID\" names ReferenceID 99, which no entity has.",
                        LOG_LEVEL_WARNING),
              1);
    // One "DESERIALIZE: WindowComponent" line is logged for each of the two window components.
    EXPECT_EQ(log.Count("DESERIALIZE: WindowComponent"), 2);
}

TEST_F(WindowComponentTest, TwoWindowsOnOneCameraLeaveNoDanglingCameraAfterAReload)
{
    // Found by the scene fuzzer: the first window kept the camera after it
    // was gone, and destroying the windows on a reload read freed memory.
    SetScreenSizeOverride({800, 600});
    LogCapture log;
    // Both windows name camera 1; the second is added through `more`.
    BuildSceneFromString(SceneWith(R"("windowName": "First", "cameraEntityID": 1)",
                                   R"(, {"ReferenceID": 3, "EntityName": "Win2", "Components": [
                                       {"componentName": "WindowComponent", "windowName": "Second",
                                        "cameraEntityID": 1}]})"));
    GameWindow* first = GameWindowManager::Get().FindWindow("First");
    GameWindow* second = GameWindowManager::Get().FindWindow("Second");
    ASSERT_TRUE(first && second);
    CameraComponent* camera = GetComponent<CameraComponent>(FindEntity("Cam"));
    EXPECT_EQ(first->camera, camera);
    // Only the first window gets the camera, and the camera's target is that window.
    EXPECT_EQ(camera->targetWindow, first);
    EXPECT_EQ(second->camera, nullptr);
    EXPECT_EQ(log.Count("WindowComponent of \"Win2\": its \"cameraEntityID\" names a camera that already shows "
                        "another window; window \"Second\" gets none.",
                        LOG_LEVEL_WARNING),
              1);
    ClearScene(); // under AddressSanitizer this read freed memory before
    EXPECT_TRUE(GameWindowManager::Get().windows.empty());
}

TEST_F(WindowComponentTest, AnAbsurdSizeIsCutWithOneWarningNamingEntityAndKey)
{
    // Cut to twice the screen, which is less than the largest texture here.
    SetScreenSizeOverride({1000, 500});
    // The test needs textures of at least 2000 pixels a side, so the cap seen here is twice the
    // 1000 x 500 screen and not the texture limit.
    ASSERT_GE(MaxTextureSide(), 2000);
    struct Case {
        const char* name;
        std::string keys;
        glm::ivec2 pixels;
        std::vector<std::string> warnings;
    };
    // Scale 1e6 asks for 1e9 x 5e8 pixels, and both sides are cut. Ratio 1e30 makes only the width
    // absurd, so the height stays 250; only the start of that warning is checked. 1e39 overflows a
    // float to inf. Exactly twice the screen is allowed and draws no warning.
    const Case cases[] = {
        {"huge scale", R"("windowRatio": {"x": 2, "y": 1}, "windowScale": 1e6)", {2000, 1000},
         {"WindowComponent of \"Win\": \"windowScale\" makes window \"W\" 1000000000.000000 pixels wide",
          "WindowComponent of \"Win\": \"windowScale\" makes window \"W\" 500000000.000000 pixels high"}},
        {"huge ratio", R"("windowRatio": {"x": 1e30, "y": 1}, "windowScale": 0.5)", {2000, 250},
         {"WindowComponent of \"Win\": \"windowRatio\" makes window \"W\" "}},
        {"infinite ratio", R"("windowRatio": {"x": 1e39, "y": 1}, "windowScale": 0.5)", {2000, 250},
         {"\"windowRatio\" makes window \"W\" inf pixels wide"}},
        {"twice the screen", R"("windowRatio": {"x": 2, "y": 1}, "windowScale": 2)", {2000, 1000}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScene();
        LogCapture log;
        BuildSceneFromString(SceneWith(R"("windowName": "W", "cameraEntityID": 1, )" + c.keys));
        GameWindow* window = GameWindowManager::Get().FindWindow("W");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->pixelSize, c.pixels);
        int warnings = 0;
        for (const LoggedLine& line : log.Lines())
            warnings += line.level == LOG_LEVEL_WARNING;
        EXPECT_EQ(warnings, static_cast<int>(c.warnings.size()));
        for (const std::string& warning : c.warnings)
            EXPECT_TRUE(log.Contains(warning)) << warning;
        // No "[OPENGL]" line means the framebuffer for the cut size could be made.
        EXPECT_FALSE(log.Contains("[OPENGL]")) << "the framebuffer could be made";
    }
}

TEST_F(WindowComponentTest, ReloadingTheSceneReplacesTheWindows)
{
    SetScreenSizeOverride({800, 600});
    // The same text is built twice, to show that a reload does not add to the old windows.
    const std::string text = SceneWith(R"("windowName": "Once", "windowRatio": {"x": 1, "y": 1}, "windowScale": 0.25,
        "cameraEntityID": 1)");
    BuildSceneFromString(text);
    GameWindow* first = GameWindowManager::Get().FindWindow("Once");
    ASSERT_NE(first, nullptr);
    ClearScene();
    EXPECT_TRUE(GameWindowManager::Get().windows.empty());
    BuildSceneFromString(text);
    EXPECT_EQ(GameWindowManager::Get().windows.size(), 1u);
    // After the rebuild, the camera must point at the new window and not the destroyed one.
    EXPECT_EQ(GetComponent<CameraComponent>(FindEntity("Cam"))->targetWindow, GameWindowManager::Get().windows[0]);
}

TEST_F(WindowComponentTest, WindowComponentsInChildrenComeDepthFirstWithoutTheEntityItself)
{
    SetScreenSizeOverride({800, 600});
    // Builds the "Components" part of an entity holding a small window called `name`.
    auto window = [](const char* name) {
        return std::string(R"("Components": [{"componentName": "WindowComponent", "windowName": ")") + name +
               R"(", "windowRatio": {"x": 1, "y": 1}, "windowScale": 0.1}])";
    };
    // The tree is Root(R), with children A(A) and B; A has children A1(A1) and Plain, and B has
    // the child B1(B1).
    BuildSceneFromString(R"({"Entities": [{"ReferenceID": 1, "EntityName": "Root", )" + window("R") +
                         R"(, "Children": [
        {"ReferenceID": 2, "EntityName": "A", )" + window("A") + R"(, "Children": [
            {"ReferenceID": 3, "EntityName": "A1", )" + window("A1") + R"(},
            {"ReferenceID": 4, "EntityName": "Plain"}]},
        {"ReferenceID": 5, "EntityName": "B", "Children": [{"ReferenceID": 6, "EntityName": "B1", )" + window("B1") +
                         R"(}]}]}]})");
    std::vector<std::string> names;
    for (WindowComponent* component : GetWindowComponentsInChildren(FindEntity("Root")))
        names.push_back(component->windowName);
    // The children are visited depth-first, A before its child A1 and then B's child B1, and
    // Root's own window is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B1"}));
    // An entity with no children gives an empty list.
    EXPECT_TRUE(GetWindowComponentsInChildren(FindEntity("Plain")).empty());
}

TEST(WindowComponentJson, ReadsEveryKeyAndWritesThemBack)
{
    WindowComponent component;
    // "windowStartPosition" gives only x, so y reads as 0.
    component.from_json({{"enabled", false},
                         {"windowName", "Tool"},
                         {"isEnabled", true},
                         {"isCameraStatic", true},
                         {"isDraggable", true},
                         {"isCloseable", true},
                         {"windowRatio", {{"x", 5}, {"y", 4}}},
                         {"windowScale", 0.25},
                         {"orthographicSize", 3},
                         {"windowStartPosition", {{"x", 0.5}}},
                         {"isCrackedWindow", true},
                         {"windowTexels", {{"x", 40}, {"y", 30}}},
                         {"layoutPlace", "Hint"}});
    EXPECT_FALSE(component.enabled);
    EXPECT_EQ(component.windowName, "Tool");
    EXPECT_TRUE(component.isEnabled && component.isCameraStatic && component.isDraggable && component.isCloseable &&
                component.isCrackedWindow);
    EXPECT_EQ(component.windowRatio, glm::vec2(5, 4));
    EXPECT_FLOAT_EQ(component.windowScale, 0.25f);
    EXPECT_FLOAT_EQ(component.orthographicSize, 3.0f);
    EXPECT_EQ(component.windowStartPosition, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(component.windowTexels, glm::vec2(40, 30));
    EXPECT_EQ(component.layoutPlace, "Hint");
    // An integer where a bool is expected throws nlohmann's type_error instead of being converted.
    EXPECT_THROW(component.from_json({{"isEnabled", 1}}), nlohmann::json::type_error);

    nlohmann::json out;
    // nlohmann::json objects compare regardless of key order, so the written keys need not come
    // out in this order.
    component.to_json(out);
    // No camera entity: 0, which reads back as none.
    EXPECT_EQ(out, (nlohmann::json{{"componentName", "WindowComponent"},
                                   {"enabled", false},
                                   {"windowName", "Tool"},
                                   {"isEnabled", true},
                                   {"isCameraStatic", true},
                                   {"isDraggable", true},
                                   {"isCloseable", true},
                                   {"windowRatio", {{"x", 5.0}, {"y", 4.0}}},
                                   {"windowScale", 0.25},
                                   {"orthographicSize", 3.0},
                                   {"cameraEntityID", 0},
                                   {"windowStartPosition", {{"x", 0.5}, {"y", 0.0}}},
                                   {"isCrackedWindow", true},
                                   {"windowTexels", {{"x", 40.0}, {"y", 30.0}}},
                                   {"layoutPlace", "Hint"}}));
}

TEST(WindowScale, FollowsTheRatioAndTheScreen)
{
    // When the window's ratio matches the screen's, both fractions equal the scale.
    EXPECT_EQ(WindowScaleFor({16, 9}, 0.5f, {1920, 1080}, "W"), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(WindowScaleFor({4, 3}, 0.6f, {1600, 1200}, "W"), glm::vec2(0.6f, 0.6f));
    const glm::vec2 tall = WindowScaleFor({1, 2}, 0.8f, {1000, 500}, "W");
    EXPECT_FLOAT_EQ(tall.x, 0.2f); // 400 of 500 high, 200 of 1000 wide
    EXPECT_FLOAT_EQ(tall.y, 0.8f);
}

} // namespace
