/*
 * Holds the list of weapons and switches which one is active. Init has to run first: until then
 * the list is empty and the index is -1, so lookups give null or -1. Equip moves the handle and
 * the index together.
 */
#include "player/character/Inventory.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "player/weapons/Weapon.h"

void Inventory::Awake() {
  if (auto* hub = EventDispatcher::Ins())
    hub->Listen<EventID::OnPlayerRevive>(this, &Inventory::OnPlayerRevive);
}

void Inventory::OnDestroy() {
  if (EventDispatcher::Exists())
    if (auto* hub = EventDispatcher::Ins())
      hub->Unlisten<EventID::OnPlayerRevive>(this, &Inventory::OnPlayerRevive);
}

void Inventory::Init(int equippedAtStart) {
  weapons_.clear();
  for (Weapon* w : gameObject()->GetComponentsInChildren<Weapon>(true)) {
    // A Weapon on this very object is left out, since deactivating it would switch off the
    // inventory itself.
    if (w->gameObject() == gameObject()) continue;
    weapons_.emplace_back(w);
    w->gameObject()->SetActive(false);
  }
  // Equip returns early for the index already equipped, so without this reset a second Init with
  // the same start weapon would leave them all inactive.
  equipped_ = {};
  equippedIndex_ = -1;
  Equip(equippedAtStart);
}

Weapon* Inventory::At(int index) const {
  return index >= 0 && index < int(weapons_.size()) ? weapons_[size_t(index)].Get() : nullptr;
}

Weapon* Inventory::Equip(int index) {
  if (index < 0 || index >= int(weapons_.size()) || index == equippedIndex_) return equipped_.Get();
  if (Weapon* cur = equipped_.Get()) cur->gameObject()->SetActive(false);
  equippedIndex_ = index;
  equipped_ = weapons_[size_t(index)];
  if (Weapon* w = equipped_.Get()) w->gameObject()->SetActive(true);
  return equipped_.Get();
}

int Inventory::GetNextIndex() const {
  if (weapons_.empty()) return -1;
  int next = equippedIndex_ + 1;
  return next >= int(weapons_.size()) ? 0 : next;
}

int Inventory::GetLastIndex() const {
  if (weapons_.empty()) return -1;
  // With three weapons, index 0 gives -1 and wraps to 2; with nothing equipped, -1 gives -2 and
  // also lands on 2.
  int last = equippedIndex_ - 1;
  return last < 0 ? int(weapons_.size()) - 1 : last;
}

int Inventory::GetWeaponIndex(WeaponType type) const {
  for (size_t i = 0; i < weapons_.size(); ++i)
    if (const Weapon* w = weapons_[i].Get(); w && w->GetWeaponType() == type) return int(i);
  return -1;
}

// A type that isn't held gives -1, which At turns into null.
Weapon* Inventory::GetWeapon(WeaponType type) const { return At(GetWeaponIndex(type)); }

void Inventory::OnPlayerRevive() {
  for (auto& h : weapons_)
    if (Weapon* w = h.Get()) w->FillAmmunition(0);
}
