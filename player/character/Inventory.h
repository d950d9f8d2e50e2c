#pragma once
// The character's weapons: every Weapon on the inventory object's children (inactive ones
// included). One is equipped (active) at a time.
#include <vector>

#include "core/types/WeaponType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Weapon;

class Inventory : public eng::Component {
 public:
  /// Collects the child weapons, deactivates each, then equips `equippedAtStart`.
  void Init(int equippedAtStart = 0);
  /// Equips the weapon at `index`; past the end, or the one already equipped, changes nothing.
  /// Returns the equipped weapon.
  Weapon* Equip(int index);
  /// The next index, wrapping from the last to 0.
  int GetNextIndex() const;
  /// The previous index, wrapping from 0 to the last.
  int GetLastIndex() const;
  /// The first index holding a weapon of that type, or -1.
  int GetWeaponIndex(WeaponType type) const;
  Weapon* GetWeapon(WeaponType type) const;
  Weapon* GetEquipped() const { return equipped_.Get(); }
  int GetEquippedIndex() const { return equippedIndex_; }
  int Count() const { return int(weapons_.size()); }
  Weapon* At(int index) const;

  /// Registers the revive refill (every weapon to a full magazine on OnPlayerRevive).
  void Awake() override;
  void OnDestroy() override;
  void OnPlayerRevive();

 private:
  std::vector<eng::Handle<Weapon>> weapons_;
  eng::Handle<Weapon> equipped_;
  int equippedIndex_ = -1;
};
