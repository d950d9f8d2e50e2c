#pragma once
// Base of the four player bodies (sandbox, backroom, prop-hunt hunter and prop). A body is a
// battle target like any other: every damage source reaches it through TakeDamage.
#include "core/types/ITargetable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class BasePlayer : public eng::Component, public ITargetable {
 public:
  /// Side of the player in battles; set in the scene (the player fights among the allies).
  CharacterParty party = CharacterParty::Ally;
  /// Full health; set in the scene.
  int hp = 100;
  /// The visible first-person arms and weapon view (hidden while a rocket is steered).
  eng::Handle<eng::GameObject> characterDisplay;
  /// Remaining health.
  int currentHp = 0;
  /// True from death until the next initialisation.
  bool isDead = false;

  CharacterParty Party() const override { return party; }
  void SetParty(CharacterParty p) override { party = p; }
  eng::Transform& Tf() const override { return transform(); }
  /// The full health, not what is left.
  int Hp() const override { return hp; }
  bool IsDead() const override { return isDead; }

  /// (Re)starts the body after a map load, a restart or a revive; isReviveWithAds is true for
  /// the revive granted by a rewarded advertisement. The base does nothing.
  virtual void OnInit(bool isReviveWithAds) { (void)isReviveWithAds; }
  /// The base ignores damage; each body overrides it.
  void TakeDamage(int damage) override { (void)damage; }

 protected:
  BasePlayer() = default;
};
