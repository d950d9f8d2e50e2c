#pragma once
// Shared configuration of the game scene: the one material put on frozen objects.
#include <string>

#include "core/game/Singleton.h"

class GameConfig : public Singleton<GameConfig> {
 public:
  /// Name of the material every renderer of a frozen object takes; the renderer resolves it.
  std::string FrozenMaterial = "FrozenIce";
};
