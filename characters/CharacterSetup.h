#pragma once
// Builds the behaviour of an armed character on a template root: the character itself, its
// body (when the model gave none), navigation agent, animation, range trigger and the attack
// handler of its kind. Also builds a destructible prop. Used by the spawn templates and tests.
#include "core/data/SpawnItemCategory.h"
#include "core/data/SpawnItemType.h"
#include "core/types/CharacterParty.h"

namespace eng {
class GameObject;
}
class ShooterCharacter;
class Obstacles;
struct CharacterKind;

/// Adds an Enemy or Ally (by party; Neutral gets a plain ShooterCharacter) fighting as the kind's
/// row of CharacterKindOf says; a ShooterCharacter already on root (a subclass) is used as it is.
/// Returns the character.
ShooterCharacter* SetupArmedCharacter(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type,
                                      CharacterParty party);
/// The fighting parts every armed kind has, added to root when its model gave none: a body
/// (capsule and kinematic Rigidbody), the navigation agent, the "AttackRange" trigger and the
/// attack handler of the kind's style.
void AddArmedCharacterParts(eng::GameObject& root, const CharacterKind& kind);
/// Adds Obstacles (50 hit points) to a building piece.
Obstacles* SetupObstacle(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type);

/// Registers the Enemies, Allies and Buildings behaviour steps of the spawn templates. Call at
/// start-up, before the templates are made.
void RegisterCharacterBehaviours();
/// Gives the maps that keep themselves populated (GiantPits) their AutoSpawnEnemy, spawning at
/// the map's "EnemySpawn" markers. Call at start-up.
void RegisterAutoSpawnMaps();
/// Registers the `allies`, `enemies`, `neutrals` and `count LABEL` queries of scripted runs.
void RegisterBattleScriptCommands();
