#pragma once
// The hunt side's player body: a first-person hunter with a rifle who cannot be hurt. The hunt's
// start refills its ammunition; going back to the menu disables its body collider.
#include "core/events/EventDispatcher.h"
#include "core/types/BasePlayer.h"
#include "engine/core/Object.h"

namespace eng {
class CharacterController;
}

class HuntPlayer : public BasePlayer {
 public:
  eng::Handle<eng::CharacterController> controller;
  /// Refills the first-person character's weapons (wired by the game's start-up).
  std::function<void()> refillAmmunition;

  void Awake() override;
  void OnInit(bool isReviveWithAds) override;
  void TakeDamage(int) override {}
  /// While false the hunter's weapon view (and so its gun) is switched off: after a result.
  void SetArmed(bool armed);

 private:
  void OnGameStart();
  void OnBackToMainMenu();
  EventSubscription onStart_, onMenu_;
};
