#pragma once
// Anything that can be targeted and damaged: characters, animals, obstacles, the player body,
// vehicles, bombs, balloons and backroom nextbots.
#include "core/types/CharacterParty.h"

namespace eng {
class Transform;
}

class ITargetable {
 public:
  virtual ~ITargetable() = default;

  /// The side it belongs to; battle lists are kept per party.
  virtual CharacterParty Party() const = 0;
  /// Moves it to another side (the virus syringe, boarding a vehicle).
  virtual void SetParty(CharacterParty party) = 0;
  /// Where it is: its own scene transform.
  virtual eng::Transform& Tf() const = 0;
  /// Its full hit points (not what is left).
  virtual int Hp() const = 0;
  /// Dead targets are never chosen.
  virtual bool IsDead() const = 0;
  /// Subtracts hit points; every damage source in the game goes through here.
  virtual void TakeDamage(int damage) = 0;
};
