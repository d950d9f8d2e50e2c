/*
 * Makes the spawn templates in Awake, then subscribes so that the initial spawn item is posted
 * only at game start; without a dispatcher nothing is subscribed.
 */
#include "sandbox/SpawnCatalogueSetup.h"

#include "core/ui/screens/UIManager.h"
#include "sandbox/SpawnTemplates.h"
#include "sandbox/spawn/InitialSpawnItem.h"
#include "sandbox/spawn/PopupEditor.h"

void SpawnCatalogueSetup::Awake() {
  RegisterSpawnTemplates();
  if (auto* hub = EventDispatcher::Ins())
    onGameStarted_ = hub->Subscribe<EventID::OnGameStarted>(this, &SpawnCatalogueSetup::OnGameStarted);
}

void SpawnCatalogueSetup::OnGameStarted() { PostInitialSpawnItem(); }

void RegisterSandboxScreens() { UIManager::RegisterScreen<PopupEditor>(); }
