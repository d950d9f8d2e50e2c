#pragma once
// Builds the animals, their zombies and the parasite on template roots, and registers their
// spawn steps and scripted-run queries. The model step has already given the root its model
// (on the quadruped rig), its body collider and a kinematic Rigidbody.
#include "core/data/SpawnItemType.h"

namespace eng {
class GameObject;
}
class Animal;
class ShooterCharacter;
class Zombie;

/// A Neutral melee animal of the kind's row of AnimalKindOf: agent, "Animal" animator, attack
/// and chase ranges, a "Blood" collider, its blood effect, its zombie; the kangaroo shatters.
Animal* SetupAnimal(eng::GameObject& root, SpawnItemType type);
/// An Enemy zombie with the kind's fixed figures (animal zombies keep the animal animator).
Zombie* SetupZombie(eng::GameObject& root, SpawnItemType type);
/// The parasite: a small, quick Enemy with the bite volume that infects animals.
ShooterCharacter* SetupParasite(eng::GameObject& root);

/// Registers the Animals and Zombies behaviour steps of the spawn templates. Call at start-up,
/// before the templates are made.
void RegisterAnimalBehaviours();
/// Registers the `kind LABEL FIELD` query of scripted runs.
void RegisterAnimalScriptCommands();
