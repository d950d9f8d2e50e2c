#pragma once
// The spawn gun's look: its firing beam and its colour.
namespace eng {
class GameObject;
class LineRenderer;
}  // namespace eng
class SpawnGun;

/// Gives the spawn-gun weapon (the inventory slot holding its FiringWeapon, with its "Muzzle"
/// child) a LaserGun whose beam is a LaserRenderer on a child "SpawnBeam" of the muzzle (hidden
/// until a shot), a SpawnGun for the beam colour, and sets the weapon's `beam`. The physics
/// gun's rope of the body above, when it exists, moves to the muzzle. Calling it again changes
/// nothing.
void AttachSpawnGunLook(eng::GameObject& spawnGunWeapon);
/// The rope starts at the gun's muzzle and takes the gun's colour changes.
void ConnectRopeToSpawnGun(SpawnGun& gun, eng::LineRenderer& rope);
