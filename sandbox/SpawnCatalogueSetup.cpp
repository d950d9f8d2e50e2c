#include "sandbox/SpawnCatalogueSetup.h"

#include "sandbox/SpawnTemplates.h"

void SpawnCatalogueSetup::Awake() { RegisterSpawnTemplates(); }
