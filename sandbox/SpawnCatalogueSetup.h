#pragma once
// Makes the templates of every placeable kind once the catalogue is loaded: the model step,
// the behaviour steps of each subsystem, then one template per catalogue template name.
#include "engine/core/Component.h"

class SpawnCatalogueSetup : public eng::Component {
 public:
  /// Runs after DataManager's Awake (it is placed after the DataManager in the game scene).
  void Awake() override;
};
