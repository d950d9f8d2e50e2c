#pragma once
// Gives the sandbox player body its physics gun.
namespace eng {
class Component;
class GameObject;
}  // namespace eng

/// Adds to `playerBody` the grab controller (ObjectMover), its rope (a LineRenderer on a child
/// "PhysGunRope", empty until something is held; moved to the spawn gun's muzzle when the spawn
/// gun has its look) and the move-button input (PhysicsGunInput). Calling it again changes
/// nothing.
/// Returns the grab controller (the body switches it off while a guided rocket is steered).
eng::Component* AttachPhysicsGun(eng::GameObject& playerBody);
