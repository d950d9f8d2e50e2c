#include "sandbox/SpawnCatalogueSetup.h"

#include "characters/CharacterSetup.h"
#include "sandbox/SpawnTemplates.h"
#include "sandbox/models/SpawnModels.h"

void SpawnCatalogueSetup::Awake() {
  static bool stepsRegistered = false;
  if (!stepsRegistered) {
    stepsRegistered = true;
    RegisterSpawnModels();
    RegisterCharacterBehaviours();
  }
  RegisterSpawnTemplates();
}
