#pragma once
// How each armed kind of the Enemies and Allies tabs fights: its attack style, how fast it
// walks, how far it reaches, how often it attacks and whether it shatters on death. Hit points
// and attack come from the editable character stats; these are the fixed parts.
#include "core/data/SpawnItemType.h"
#include "engine/core/EnumTable.h"

#define PB_ATTACK_STYLES(X) \
  X(Melee, 0)               /* delayed hit at arm's length */ \
  X(Ranged, 1)              /* shots from fire points */ \
  X(Laser, 2)               /* a damaging beam */
PB_ENUM(AttackStyle, PB_ATTACK_STYLES)

struct CharacterKind {
  AttackStyle style = AttackStyle::Ranged;
  /// Walking speed, units per second.
  float speed = 3.5f;
  /// Radius of the range trigger.
  float attackRange = 8.f;
  /// Seconds between attacks.
  float attackCooldown = 1.f;
  /// Fire points of a ranged kind (used in turn).
  int firePoints = 1;
  /// Breaks into pieces on death instead of lying down.
  bool shatters = false;
  /// Size of the body: scales the collider and the agent.
  float bodyScale = 1.f;
};

/// The fighting figures of a kind; every Enemies and Allies kind has its own row, other kinds
/// get the default row.
CharacterKind CharacterKindOf(SpawnItemType type);
