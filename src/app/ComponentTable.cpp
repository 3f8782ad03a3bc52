/*
 * Maps each component name a scene file may write to the class the registry builds for it and to
 * the pass in which that class is built. AddGameComponents is the only public entry: it adds one
 * row per name, in order, so that a scene's "componentName" strings can be turned into components.
 * Rows marked Second are built only after every entity of the scene exists. CreateWindowOf is a
 * hook attached to the window row alone.
 */
#include "app/ComponentTable.h"

#include "audio/AudioComponent.h"
#include "audio/ListenerComponent.h"
#include "ecs/ComponentRegistry.h"
#include "game/BatteryComponent.h"
#include "game/BatteryPickupComponent.h"
#include "game/BatterySlot.h"
#include "game/BoundKeysTextComponent.h"
#include "game/CharacterControllerComponent.h"
#include "game/EMFCameraComponent.h"
#include "game/EMPButtonComponent.h"
#include "game/GhostComponent.h"
#include "game/LoseWindowComponent.h"
#include "game/ModuleManagerComponent.h"
#include "game/NextLevelColliderComponent.h"
#include "game/NextModuleColliderComponent.h"
#include "game/PopUpColliderComponent.h"
#include "game/PopUpManager.h"
#include "game/PopUpWindowComponent.h"
#include "game/ToolPickupComponents.h"
#include "game/ToolsComponent.h"
#include "game/TouchCounterComponent.h"
#include "game/WinWindowComponent.h"
#include "menus/ControlsManagerComponent.h"
#include "menus/CreditManagerComponent.h"
#include "menus/EndScreenComponents.h"
#include "menus/HowToPlayManagerComponent.h"
#include "menus/MainMenuManagerComponent.h"
#include "menus/OptionManagerComponent.h"
#include "menus/PauseManagerComponent.h"
#include "menus/QuitButtonComponent.h"
#include "menus/QuitConfirmManagerComponent.h"
#include "menus/RestartButtonComponent.h"
#include "menus/SliderComponent.h"
#include "physics/ButtonComponent.h"
#include "physics/CameraColliderComponent.h"
#include "physics/PhysicsComponent.h"
#include "physics/SquareColliderComponent.h"
#include "physics/TilemapColliderComponent.h"
#include "render/AnimationComponent.h"
#include "render/Camera.h"
#include "render/Sprite.h"
#include "render/TilemapRendererComponent.h"
#include "render/text/TextComponent.h"
#include "windows/WindowComponent.h"

namespace {

// The window exists before the next component or entity of the scene is read.
void CreateWindowOf(Component* component) { static_cast<WindowComponent*>(component)->CreateWindow(); }

} // namespace

// The string, not the class name, is what a scene file must contain, and several differ:
// "ColliderComponent" builds a SquareColliderComponent and "TilemapRenderer" a
// TilemapRendererComponent. Renaming a class therefore leaves scenes intact, while renaming a
// string breaks every scene that uses it. The overlay's SceneName takes the first row whose class
// matches, and here each class appears on exactly one row.
void AddGameComponents(ComponentRegistry& registry)
{
    using enum ComponentPass;
    // Second-pass rows are created once every entity of the scene exists: their
    // Start may look up any entity, and no first-pass Start can find them.
    registry.Add<SquareColliderComponent>("ColliderComponent", First);
    registry.Add<CameraComponent>("CameraComponent", First);
    // This is the only row with a hook. CreateWindowOf casts the component to WindowComponent
    // without a check, which holds only because the hook is attached to this row.
    registry.Add<WindowComponent>("WindowComponent", First, CreateWindowOf);
    registry.Add<SpriteComponent>("SpriteComponent", First);
    registry.Add<AnimationComponent>("AnimationComponent", First);
    registry.Add<AudioComponent>("AudioComponent", First);
    registry.Add<ListenerComponent>("ListenerComponent", First);
    registry.Add<PhysicsComponent>("PhysicsComponent", First);
    registry.Add<TilemapRendererComponent>("TilemapRenderer", First);
    // This row is Second, unlike its TilemapRenderer partner on the line above. Moved to First,
    // its Start would run before the entities declared after its own exist.
    registry.Add<TilemapColliderComponent>("TilemapCollider", Second);
    registry.Add<ButtonComponent>("ButtonComponent", First);
    registry.Add<EMPButtonComponent>("EMPButtonComponent", First);
    registry.Add<RestartButtonComponent>("RestartButtonComponent", First);
    registry.Add<QuitButtonComponent>("QuitButtonComponent", First);
    registry.Add<CharacterControllerComponent>("CharacterControllerComponent", First);
    // The pickups, ToolsComponent, BatterySlot, EMFCameraComponent and NextLevelColliderComponent
    // are Second for the same reason. A row moved to First would no longer see entities declared
    // after its own.
    registry.Add<EMFPickupComponent>("EMFToolPickUpComponent", Second);
    registry.Add<GZapperPickupComponent>("GZToolPickUpComponent", Second);
    registry.Add<BatteryPickupComponent>("BatteryPickupComponent", Second);
    registry.Add<GhostComponent>("GhostComponent", First);
    registry.Add<ToolsComponent>("ToolsComponent", Second);
    registry.Add<TextComponent>("TextComponent", First);
    registry.Add<BatteryComponent>("BatteryComponent", First);
    registry.Add<BatterySlot>("BatterySlot", Second);
    registry.Add<EMFCameraComponent>("EMFCameraComponent", Second);
    registry.Add<NextLevelColliderComponent>("NextLevelColliderComponent", Second);
    // NextModuleColliderComponent is First while its next-level counterpart above is Second, so
    // the pass is chosen row by row, not by kind.
    registry.Add<NextModuleColliderComponent>("NextModuleColliderComponent", First);
    registry.Add<WinWindowComponent>("WinWindowComponent", First);
    registry.Add<LoseWindowComponent>("LoseWindowComponent", First);
    registry.Add<WinScreenComponent>("WinScreenComponent", First);
    registry.Add<LoseScreenComponent>("LoseScreenComponent", First);
    registry.Add<PauseManagerComponent>("PauseManagerComponent", First);
    registry.Add<QuitConfirmManagerComponent>("QuitConfirmComponent", First);
    registry.Add<OptionManagerComponent>("OptionMenuComponent", First);
    registry.Add<CreditManagerComponent>("CreditMenuComponent", First);
    registry.Add<HowToPlayManagerComponent>("HowToPlayComponent", First);
    registry.Add<MainMenuManagerComponent>("MainMenuManagerComponent", First);
    // The three module managers are separate classes with separate names. The overlay looks them
    // up by number through GetModuleManager.
    registry.Add<Module1ManagerComponent>("Module1ManagerComponent", First);
    registry.Add<Module2ManagerComponent>("Module2ManagerComponent", First);
    registry.Add<Module3ManagerComponent>("Module3ManagerComponent", First);
    registry.Add<PopUpColliderComponent>("PopUpColliderComponent", First);
    registry.Add<PopUpWindowComponent>("PopupWindowComponent", First);
    // These scene names do not follow their classes; for example, Module1PopupManager is
    // "TutorialWindowResourcesComponent". Search scene files by the string before changing either.
    registry.Add<Module1PopupManager>("TutorialWindowResourcesComponent", First);
    registry.Add<Module2PopupManager>("Mod2WindowResourcesComponent", First);
    registry.Add<Module3PopupManager>("Mod3WindowResourcesComponent", First);
    registry.Add<CameraColliderComponent>("CameraColliderComponent", First);
    // Rows the game has beyond the table above: the HUD's ghost-touch counter.
    registry.Add<TouchCounterComponent>("TouchCounterComponent", First);
    // The options window's volume slider.
    registry.Add<SliderComponent>("SliderComponent", First);
    // The Controls page and the words that name the bound keys.
    registry.Add<ControlsManagerComponent>("ControlsMenuComponent", First);
    registry.Add<BoundKeysTextComponent>("BoundKeysTextComponent", First);
}
