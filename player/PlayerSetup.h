#pragma once
// Builds the four player bodies in the game scene and hands them to the GameManager.
#include <functional>
#include <string>

#include "core/types/WeaponType.h"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng
class BasePlayer;

/// Adds a mode's body behaviour (a BasePlayer) to a first-person body's root, setting its
/// figures; called while the body is built, before anything of it wakes.
using PlayerBodyFactory = std::function<BasePlayer*(eng::GameObject& root)>;

/// What differs between the first-person bodies: the body behaviour, the weapon held first,
/// and the sandbox-only tools.
struct FirstPersonBody {
  std::string name;
  PlayerBodyFactory addBody;
  WeaponType startWeapon = WeaponType::SpawnGun;
  /// The physics gun and its move button (sandbox only).
  bool physicsGun = true;
  /// Keys 1-9 pick weapons (off where the HUD owns weapon choice).
  bool numberKeysSelectWeapons = true;
};

/// Creates the sandbox body (capsule, motion, look, cameras, arms, the 28 weapons, controls)
/// and the backroom, hunter and prop bodies, all inactive; sets GameManager's playerSandbox,
/// playerBackroom, playerHunt and playerProp. With `backroomBody` the backroom body is a full
/// first-person body carrying that behaviour (holding Handgun01), else a placeholder like the
/// hunter and prop bodies (placeholders until their modes exist).
void SetupPlayer(eng::Scene& scene, PlayerBodyFactory backroomBody = {}, PlayerBodyFactory huntBody = {});
/// Builds one sandbox body (used by SetupPlayer; tests build one alone). Returns its root.
eng::GameObject* BuildSandboxPlayer(eng::Scene& scene);
/// Builds one first-person body (capsule, motion, look, cameras, arms, the 28 weapons).
eng::GameObject* BuildFirstPersonBody(eng::Scene& scene, const FirstPersonBody& body);
/// Registers the `look` command and the player.* queries of scripted runs.
void RegisterPlayerScriptCommands();
