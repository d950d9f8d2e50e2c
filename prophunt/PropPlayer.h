#pragma once
// The prop side's player body: a small creature (then a disguise) seen by the orbit camera.
// Hunters' bullets hurt it wherever it hides; at 0 it loses the round.
#include "core/types/BasePlayer.h"
#include "engine/core/Object.h"

class HideChar;

class PropPlayer : public BasePlayer {
 public:
  /// The orbit camera rig: active exactly while the body is.
  eng::Handle<eng::GameObject> cameraFollow;
  eng::Handle<HideChar> hideChar;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnInit(bool isReviveWithAds) override;
  void TakeDamage(int damage) override;
  /// Where the player is: its current object's position.
  eng::Vec3 Position() const;
};
