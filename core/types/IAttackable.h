#pragma once
// Anything that attacks: armed characters, animals, armed vehicles and backroom nextbots.
#include "core/types/CharacterParty.h"

namespace eng {
class Transform;
}
class BaseAttackHandler;
class ITargetable;

class IAttackable {
 public:
  virtual ~IAttackable() = default;

  /// Its side; targets of the same side are never attacked.
  virtual CharacterParty Party() const = 0;
  /// Where it is: its own scene transform.
  virtual eng::Transform& Tf() const = 0;
  /// Damage of one hit.
  virtual int Atk() const = 0;
  /// How an attack is carried out; nullptr when the attacker has none.
  virtual BaseAttackHandler* AttackHandler() const = 0;
  /// A hostile came within attack range (called by its range trigger).
  virtual void AddTarget(ITargetable* target) = 0;
  /// A target left the attack range.
  virtual void RemoveTarget(ITargetable* target) = 0;
};
