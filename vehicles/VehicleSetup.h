#pragma once
// The vehicles' registration with the composition root: the spawn step of every entry of the
// Vehicles category, the scripted-run queries, and the game scene's part (the driving input
// manager, the desktop/gamepad controls, the HUD bridges and the body's vehicle reach).
#include "core/data/SpawnItemCategory.h"
#include "core/data/SpawnItemType.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class Vehicle;

/// Builds the vehicle of `type` on a template root that already has its model: the Vehicle
/// (armed, plane or plain), wheels and drivetrain or flight, exit point, drive camera, driver
/// model, rotating parts, weapons, sounds and break-apart. Returns the vehicle.
Vehicle* SetupVehicle(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type);

/// Registers SetupVehicle as the behaviour step of the Vehicles category.
void RegisterVehicleBehaviours();
/// Registers the `vehicle`, `vehicle.speed`, `vehicle.hp` and `visible NAME` queries.
void RegisterVehicleScriptCommands();
/// Places the vehicles' managers in the game scene: VDK_InputManager, the controls, the HUD
/// bridges and the sandbox body's vehicle reach. Call after the screens and the player.
void SetupVehicles(eng::Scene& scene);
/// Adds the vehicle reach (trigger volume and PlayerTrigger) to a player body.
void AddVehicleReach(eng::GameObject& body);
