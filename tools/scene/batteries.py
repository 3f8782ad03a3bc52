"""The batteries: the insides of the inventory and EMP windows, and the
battery pick-ups on the level's `b` marks.

The battery code draws the pictures itself (the inventory's four at
(n - 1) x 3.75 - 34.9, -2.5 in the inventory window's world, the slot's at the
EMP camera + (5.75, -3)); the scene gives the panels behind them, the four
handles the mouse grabs them by ("Battery", "Battery (1)" .. "Battery (3)")
and "Battery Slot". Handles and slot live in screen pixels (not world
space); their boxes are set by the code, 50 x 100 before scaling.
"""
from scene import collider, sprite
from windows import INVENTORY_CAMERA, camera_position

HANDLE_NAMES = ["Battery", "Battery (1)", "Battery (2)", "Battery (3)"]
SLOT_NAME = "Battery Slot"
PICKUP_SOUND = "BatteryPickup"
# A pick-up shows the 128 px battery picture one tile large.
PICKUP_PIXELS_PER_UNIT = 128
PICKUP_BOX = (0.75, 0.75)
PICKUP_Z = 0.1


def add_tool_window_contents(scene):
    """The panels behind the battery pictures, the handles and the slot."""
    ix, iy, _ = INVENTORY_CAMERA
    scene.add_root(scene.entity("InventoryPanel", pos=(ix, iy, 0.0), components=[sprite("Inventory_Panel")]))
    ex, ey, _ = camera_position("EMPWindow")
    scene.add_root(scene.entity("EMPPanel", pos=(ex, ey, 0.0), components=[sprite("EMP_Panel")]))
    for name in HANDLE_NAMES:
        scene.add_root(scene.entity(name, world_space=False, components=[
            collider((50, 100), trigger=True),
            {"componentName": "BatteryComponent", "enabled": True}]))
    scene.add_root(scene.entity(SLOT_NAME, world_space=False, components=[
        collider((50, 100), trigger=True),
        {"componentName": "PhysicsComponent", "enabled": True, "isKinematic": True},
        {"componentName": "BatterySlot", "enabled": True}]))


def battery_pickup(scene, at):
    """A battery lying at `at` (room space) with its blip."""
    return scene.entity("BatteryPickup", pos=(at[0], at[1], PICKUP_Z), components=[
        sprite("Battery_Sprite", pixels_per_unit=PICKUP_PIXELS_PER_UNIT),
        collider(PICKUP_BOX, trigger=True),
        {"componentName": "AudioComponent", "enabled": True, "filename": PICKUP_SOUND},
        {"componentName": "BatteryPickupComponent", "enabled": True}])
