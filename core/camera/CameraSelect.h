#pragma once
// Switches the view between the player's body, the rocket-follow camera and the death camera,
// and re-activates the player's body when it revives.
#include "core/game/GameState.h"
#include "engine/core/Component.h"

#include "core/camera/DeathCameraAnimator.h"
#include "core/camera/FollowCamera.h"

class CameraSelect : public eng::Component {
 public:
  eng::Handle<FollowCamera> rocketCameraFollow;
  eng::Handle<eng::GameObject> playerDeathCamera;
  /// The player bodies re-activated on revive; when unset, the game manager's are used.
  eng::Handle<eng::GameObject> sandboxPlayer, backroomPlayer;
  eng::Handle<DeathCameraAnimator> playerDeathCameraAnimator;

  /// Outside the main menu: the death camera where the player died, its animation, and (but in
  /// the backroom) the death screen instead of the HUD.
  void OnPlayerDead(PlayerDeathData data);

  /// Registers the event handlers.
  void Awake() override;

 private:
  void OnFiringRocket(eng::GameObject* rocket);
  void OnRocketExploded();
  void OnPlayerRevive(GameMode mode);
  void OnPlayerReviveAds(GameMode mode);
  eng::GameObject* Sandbox() const;
  eng::GameObject* Backroom() const;
};
