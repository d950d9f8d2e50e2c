#pragma once
// The sandbox player body: health, damage, death (with the death camera's data), suicide,
// restart and revive, and its reactions to a steered rocket.
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/types/BasePlayer.h"
#include "engine/core/Object.h"

namespace eng {
class CharacterController;
class GameObject;
}  // namespace eng

class Player : public BasePlayer {
 public:
  /// The object-moving tool; switched off while a rocket is steered.
  eng::Handle<eng::Component> mover;
  /// All damage is ignored while true; only the scene sets it, suicide clears it.
  bool isImmortality = false;

  /// Finds the capsule and registers the four event reactions.
  void Awake() override;

  /// (Re)starts the body: alive, full health, rotation zeroed, capsule on; posts OnPlayerRevive
  /// with GameMode::Sandbox unless the revive was paid with an advertisement.
  void OnInit(bool isReviveWithAds) override;
  /// Ignored when dead, immortal or in the main menu; at 0 or below the body dies.
  void TakeDamage(int damage) override;
  /// Immediate death; the cauldron passes true (death type Cauldron).
  void OnSuicide(bool isCauldron);
  /// Back to life in place (rotation zeroed, capsule and health display left as they are).
  void OnResurrection();

  void OnLoadLevel();
  void OnFiringRocket();
  void OnRocketExploded();
  void OnBackToMainMenu();

  /// The body's capsule (found when created).
  eng::CharacterController* Controller() const;

 private:
  void Die(bool isCauldron);
  void AddToBattle();
  void ShowPlayerHud();
  void ResetLookAndMotion();
  eng::Handle<eng::CharacterController> controller_;
  std::vector<EventSubscription> subscriptions_;  // removed with the object
};
