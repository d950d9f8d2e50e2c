#pragma once
// The backroom body: a first-person player with hit points that reports its death to the
// round (OnPlayerDead, then OnPlayerDeadBackroom) and shows its health on the backroom HUD.
#include "core/events/EventDispatcher.h"
#include "core/types/BasePlayer.h"
#include "engine/core/Object.h"

namespace eng {
class CharacterController;
}

class BackroomPlayer : public BasePlayer {
 public:
  eng::Handle<eng::CharacterController> controller;

  void Awake() override;
  /// Alive, full health, collider on, rotation zeroed, health shown; posts OnPlayerRevive
  /// (Backroom) unless the revive was paid with an advertisement.
  void OnInit(bool isReviveWithAds) override;
  /// Ignored when dead; shows max(hp, 0); at 0 or below the body dies once.
  void TakeDamage(int damage) override;

 private:
  void OnBackToMainMenu();
  EventSubscription backToMenu_;
};
