// The game's component table as the engine builds it: every scene name, the
// class it makes and the pass that makes it, in the table's order, and what
// the pass column means for a scene being loaded.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/Context.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/Entity.h"
#include "ecs/EntitySearch.h"
#include "ecs/SceneLoader.h"
#include "game/ToolsComponent.h"
#include "physics/SquareColliderComponent.h"
#include "physics/TilemapColliderComponent.h"
#include "support/LogCapture.h"

using nlohmann::json;

// Records, when it starts (first pass) and when it reads its data (second
// pass), whether the entity "Hunter" has its ToolsComponent yet.
// (At global scope: the registry's class name is the demangled one.)
class ToolsProbeComponent : public Component {
public:
    static inline std::vector<std::string> seen;
    void Start() override { seen.push_back(std::string("Start:") + Describe()); }
    void from_json(const json&) override { seen.push_back(std::string("from_json:") + Describe()); }

private:
    static const char* Describe()
    {
        Entity* hunter = FindEntity("Hunter");
        if (!hunter)
            return "no hunter";
        const ToolsComponent* tools = GetComponent<ToolsComponent>(hunter);
        if (!tools)
            return "no tools";
        return ActiveTools() == tools && tools->redEmfRange == 3.0f ? "tools read" : "tools unread";
    }
};

namespace {

class ComponentTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearScene();
        ToolsProbeComponent::seen.clear();
    }
    void TearDown() override { ClearScene(); }

    const ComponentRegistry& Table() { return *Ctx().components; }
};

struct Row {
    const char* sceneName;
    const char* className;
    ComponentPass pass;
};

constexpr ComponentPass First = ComponentPass::First;
constexpr ComponentPass Second = ComponentPass::Second;

// The game's table, written out by hand: the scene's names, the log's class
// names and the pass that creates each component, in order.
const Row kTable[] = {
    {"ColliderComponent", "SquareColliderComponent", First},
    {"CameraComponent", "CameraComponent", First},
    {"WindowComponent", "WindowComponent", First},
    {"SpriteComponent", "SpriteComponent", First},
    {"AnimationComponent", "AnimationComponent", First},
    {"AudioComponent", "AudioComponent", First},
    {"ListenerComponent", "ListenerComponent", First},
    {"PhysicsComponent", "PhysicsComponent", First},
    {"TilemapRenderer", "TilemapRendererComponent", First},
    {"TilemapCollider", "TilemapColliderComponent", Second},
    {"ButtonComponent", "ButtonComponent", First},
    {"EMPButtonComponent", "EMPButtonComponent", First},
    {"RestartButtonComponent", "RestartButtonComponent", First},
    {"QuitButtonComponent", "QuitButtonComponent", First},
    {"CharacterControllerComponent", "CharacterControllerComponent", First},
    {"EMFToolPickUpComponent", "EMFPickupComponent", Second},
    {"GZToolPickUpComponent", "GZapperPickupComponent", Second},
    {"BatteryPickupComponent", "BatteryPickupComponent", Second},
    {"GhostComponent", "GhostComponent", First},
    {"ToolsComponent", "ToolsComponent", Second},
    {"TextComponent", "TextComponent", First},
    {"BatteryComponent", "BatteryComponent", First},
    {"BatterySlot", "BatterySlot", Second},
    {"EMFCameraComponent", "EMFCameraComponent", Second},
    {"NextLevelColliderComponent", "NextLevelColliderComponent", Second},
    {"NextModuleColliderComponent", "NextModuleColliderComponent", First},
    {"WinWindowComponent", "WinWindowComponent", First},
    {"LoseWindowComponent", "LoseWindowComponent", First},
    {"WinScreenComponent", "WinScreenComponent", First},
    {"LoseScreenComponent", "LoseScreenComponent", First},
    {"PauseManagerComponent", "PauseManagerComponent", First},
    {"QuitConfirmComponent", "QuitConfirmManagerComponent", First},
    {"OptionMenuComponent", "OptionManagerComponent", First},
    {"CreditMenuComponent", "CreditManagerComponent", First},
    {"HowToPlayComponent", "HowToPlayManagerComponent", First},
    {"MainMenuManagerComponent", "MainMenuManagerComponent", First},
    {"Module1ManagerComponent", "Module1ManagerComponent", First},
    {"Module2ManagerComponent", "Module2ManagerComponent", First},
    {"Module3ManagerComponent", "Module3ManagerComponent", First},
    {"PopUpColliderComponent", "PopUpColliderComponent", First},
    {"PopupWindowComponent", "PopUpWindowComponent", First},
    {"TutorialWindowResourcesComponent", "Module1PopupManager", First},
    {"Mod2WindowResourcesComponent", "Module2PopupManager", First},
    {"Mod3WindowResourcesComponent", "Module3PopupManager", First},
    {"CameraColliderComponent", "CameraColliderComponent", First},
};

// The game's own rows after the table: the HUD's touch counter, the options' slider.
const Row kGameRows[] = {
    {"TouchCounterComponent", "TouchCounterComponent", First},
    {"SliderComponent", "SliderComponent", First},
    {"ControlsMenuComponent", "ControlsManagerComponent", First},
    {"BoundKeysTextComponent", "BoundKeysTextComponent", First},
};

} // namespace

TEST_F(ComponentTableTest, RowsAreTheTableInItsOrder)
{
    std::vector<Row> expected(std::begin(kTable), std::end(kTable));
    expected.insert(expected.end(), std::begin(kGameRows), std::end(kGameRows));
    ASSERT_EQ(std::size(kTable), 45u);

    const ComponentRegistry::Rows& rows = Table().All();
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + expected[i].sceneName);
        EXPECT_EQ(rows[i].sceneName, expected[i].sceneName);
        EXPECT_EQ(rows[i].className, expected[i].className);
        EXPECT_EQ(rows[i].pass, expected[i].pass);
        // Lookup by name reaches the same row.
        EXPECT_EQ(Table().Find(expected[i].sceneName), &rows[i]);
    }
    // Only the window component has work after its data is read.
    for (const ComponentRow& row : rows)
        EXPECT_EQ(row.afterRead != nullptr, row.sceneName == "WindowComponent") << row.sceneName;
}

TEST_F(ComponentTableTest, NamesAreExactAndCaseSensitive)
{
    for (const char* name : {"colliderComponent", "COLLIDERCOMPONENT", "ColliderComponent ", "Collider",
                             "SquareColliderComponent", "tilemapCollider", ""})
        EXPECT_EQ(Table().Find(name), nullptr) << '"' << name << '"';

    Entity* entity = CreateEntity("Wall");
    LogCapture log;
    EXPECT_EQ(AddComponentByName(entity, "colliderComponent"), nullptr);
    EXPECT_EQ(Deserialize(json{{"componentName", "colliderComponent"}}, entity), nullptr);
    EXPECT_TRUE(entity->components.empty());
    EXPECT_EQ(log.Count("Wall: unknown componentName \"colliderComponent\". The component was skipped.",
                        LOG_LEVEL_WARNING),
              1);
}

TEST_F(ComponentTableTest, ColliderComponentMakesASquareCollider)
{
    LogCapture log;
    BuildSceneFromString(R"({"Entities": [{"ReferenceID": 1, "EntityName": "Wall",
        "Components": [{"componentName": "ColliderComponent", "size": {"x": 2, "y": 3}}]}]})");
    Entity* wall = FindEntity("Wall");
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->components.size(), 1u);
    auto* box = dynamic_cast<SquareColliderComponent*>(wall->components[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, glm::vec2(2.0f, 3.0f));
    EXPECT_EQ(log.Count("DESERIALIZE: SquareColliderComponent", LOG_LEVEL_LOG), 1);
}

TEST_F(ComponentTableTest, TilemapColliderIsMadeOnlyInTheSecondPass)
{
    Entity* entity = CreateEntity("Walls");
    EXPECT_EQ(AddComponentByName(entity, "TilemapCollider"), nullptr);
    EXPECT_TRUE(entity->components.empty());

    LogCapture log;
    Component* made = Deserialize(json{{"componentName", "TilemapCollider"}}, entity);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<TilemapColliderComponent*>(made), nullptr);
    EXPECT_EQ(entity->components, (std::vector<Component*>{made}));
    EXPECT_EQ(log.Count("DESERIALIZE: TilemapColliderComponent", LOG_LEVEL_LOG), 1);
}

// The tools component starts in the second pass, just before it reads its
// data: every entity of the scene exists by then, and no first-pass Start
// can find it.
TEST_F(ComponentTableTest, ToolsComponentStartsInTheSecondPassAfterEveryEntity)
{
    Ctx().components->Add<ToolsProbeComponent>("ToolsProbe", ComponentPass::First);
    LogCapture log;
    BuildSceneFromString(R"({"Entities": [
        {"ReferenceID": 1, "EntityName": "Hunter",
         "Components": [{"componentName": "ToolsComponent", "redEmfRange": 3, "yellowEmfRange": 6}]},
        {"ReferenceID": 2, "EntityName": "Probe", "Components": [{"componentName": "ToolsProbe"}]}]})");

    Entity* hunter = FindEntity("Hunter");
    ASSERT_NE(hunter, nullptr);
    ToolsComponent* tools = GetComponent<ToolsComponent>(hunter);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(ActiveTools(), tools);
    EXPECT_FLOAT_EQ(tools->yellowEmfRange, 6.0f);
    // The probe's entity comes after the hunter's: in the first pass it did
    // not see the tools, in the second it sees them started and read.
    EXPECT_EQ(ToolsProbeComponent::seen, (std::vector<std::string>{"Start:no tools", "from_json:tools read"}));
    const std::vector<LoggedLine>& lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().message, "DESERIALIZE: ToolsComponent");
}
