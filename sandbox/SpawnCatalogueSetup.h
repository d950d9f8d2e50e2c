#pragma once
// Makes one template per catalogue template name once the catalogue is loaded, from the model
// and behaviour steps the game's start-up registered before (game/GameScenes.cpp).
#include "engine/core/Component.h"

class SpawnCatalogueSetup : public eng::Component {
 public:
  /// Runs after DataManager's Awake (it is placed after the DataManager in the game scene).
  void Awake() override;
};
