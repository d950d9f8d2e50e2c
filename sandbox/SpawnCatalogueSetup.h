#pragma once
// Makes one template per catalogue template name once the catalogue is loaded, from the model
// and behaviour steps the game's start-up registered before (game/GameScenes.cpp).
#include "core/events/EventDispatcher.h"
#include "engine/core/Component.h"

class SpawnCatalogueSetup : public eng::Component {
 public:
  /// Runs after DataManager's Awake (it is placed after the DataManager in the game scene).
  /// Also gives the spawn gun its first item when the game starts (OnGameStarted).
  void Awake() override;

 private:
  void OnGameStarted();
  EventSubscription onGameStarted_;
};

/// Registers the sandbox's screens (the spawn menu) with UIManager, so core opens them by name.
void RegisterSandboxScreens();
