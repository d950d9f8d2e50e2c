#pragma once
// A player body whose mode is not built yet (backroom, prop-hunt hunter and prop): it can be
// selected and placed like any body, and takes the base's do-nothing operations.
#include "core/types/BasePlayer.h"

class PlaceholderPlayer : public BasePlayer {
 public:
  /// Full health back and alive; nothing else to restart yet.
  void OnInit(bool isReviveWithAds) override {
    (void)isReviveWithAds;
    isDead = false;
    currentHp = hp;
  }
};
