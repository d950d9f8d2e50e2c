#pragma once
// Templates of the placeable kinds. Every catalogue entry names a template; each such template
// is built in steps: first the kind's model (meshes, colliders, body), then every behaviour step
// registered for the entry's category (characters, vehicles, bombs…), in registration order;
// an object that no step gave a registry record (ISpawnable) gets a plain one (PlacedItem).
// Subsystems register their steps at start-up, before RegisterSpawnTemplates runs.
#include <functional>

#include "core/data/SpawnItemCategory.h"
#include "core/data/SpawnItemStat.h"
#include "core/data/SpawnItemType.h"

namespace eng {
class GameObject;
}

/// One build step of a placeable kind's template.
using SpawnBuildStep =
    std::function<void(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type, const SpawnItemStat& stat)>;

/// Sets the model step (one for all kinds; it switches on the kind).
void RegisterSpawnModelStep(SpawnBuildStep step);
/// Adds a behaviour step for every entry of a category.
void RegisterSpawnBehaviourStep(SpawnItemCategory category, SpawnBuildStep step);
/// Creates one eng::Template per template name of the catalogue that has none yet (steps are
/// looked up when a template is instantiated, so steps registered later still apply). Entries
/// that share a template name (all nextbots share one) share the template; its data records the
/// first entry's category and type. Returns the number of templates made.
int RegisterSpawnTemplates();
/// Forgets every registered step (tests).
void ClearSpawnSteps();
