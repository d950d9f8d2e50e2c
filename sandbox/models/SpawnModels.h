#pragma once
// The model step of every placeable kind's template: the kind's low-poly model, colliders
// sized to it and a Rigidbody. Physical set-up by family:
//  - people, animals, zombies, monsters, nextbots: one upright CapsuleCollider and a kinematic
//    Rigidbody (their behaviours wake them); people and four-legged kinds carry the bone
//    hierarchy the animator drives;
//  - vehicles: a BoxCollider around the hull and a dynamic Rigidbody (the riding worm is
//    kinematic: it is steered, not pushed);
//  - building pieces, furniture, the boxing ring and the cauldron: one CompoundBoxCollider of
//    the model's parts (a box each) and a kinematic Rigidbody, so props rest where placed until
//    woken (the waking code switches the body to dynamic; the boxes serve both);
//  - bombs, syringes and guns: a BoxCollider and a dynamic Rigidbody.
// Everything stays on the "Default" layer.
#include "core/data/SpawnItemCategory.h"
#include "core/data/SpawnItemType.h"
#include "engine/core/GameObject.h"

/// The families above.
enum class SpawnModelFamily { Character, Nextbot, Vehicle, Prop, Bomb, Item };

/// What BuildSpawnModel made.
struct SpawnModelInfo {
  SpawnModelFamily family = SpawnModelFamily::Item;
  /// Size of the model (x width, y height, z length) standing on y = 0, facing +Z.
  eng::Vec3 size{0};
  /// Mass given to the Rigidbody, kilograms.
  float mass = 1;
};

/// Builds the model, colliders and Rigidbody of type on root. tint colours syringes (their
/// catalogue colour). Every one of the 205 kinds has a model, including those without a
/// template (syringes, special guns, the picture upload entry), which the entry pictures use.
SpawnModelInfo BuildSpawnModel(eng::GameObject& root, SpawnItemType type, eng::Color tint = eng::Color::White());
/// The family of a kind.
SpawnModelFamily FamilyOf(SpawnItemType type);
/// Registers BuildSpawnModel as the model step of the spawn templates (call before
/// RegisterSpawnTemplates).
void RegisterSpawnModels();
