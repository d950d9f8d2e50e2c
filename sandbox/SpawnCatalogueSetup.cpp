#include "sandbox/SpawnCatalogueSetup.h"

#include "characters/CharacterSetup.h"
#include "player/bombs/BombBehaviours.h"
#include "player/projectiles/CharacterBullets.h"
#include "sandbox/physgun/DragSetup.h"
#include "sandbox/SpawnTemplates.h"
#include "sandbox/models/SpawnModels.h"

void SpawnCatalogueSetup::Awake() {
  static bool stepsRegistered = false;
  if (!stepsRegistered) {
    stepsRegistered = true;
    RegisterSpawnModels();
    RegisterCharacterBehaviours();
    UseBulletsForCharacters();
    RegisterBombBehaviours();
    RegisterDragBehaviours();
  }
  RegisterSpawnTemplates();
}
