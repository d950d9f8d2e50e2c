#pragma once
// Gives the sandbox player body its physics gun.
namespace eng {
class GameObject;
}

/// Adds to `playerBody` the grab controller (ObjectMover), its rope (a LineRenderer on a child
/// "PhysGunRope", empty until something is held; moved to the spawn gun's muzzle when the spawn
/// gun has its look) and the move-button input (PhysicsGunInput). Calling it again changes
/// nothing.
void AttachPhysicsGun(eng::GameObject& playerBody);
