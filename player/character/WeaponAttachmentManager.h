#pragma once
// The attachments of one weapon, on the weapon's object: its scope (none for iron sights and
// the special guns) and its magazine model.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class WeaponScope;

class WeaponAttachmentManager : public eng::Component {
 public:
  eng::Handle<WeaponScope> scope;
  /// The magazine model shown and hidden by the reload animation.
  eng::Handle<eng::GameObject> magazine;

  /// Takes a scope on this object or its children when none was set.
  void Awake() override;
  WeaponScope* GetEquippedScope() const { return scope.Get(); }
  eng::GameObject* GetEquippedMagazine() const { return magazine.Get(); }
};
