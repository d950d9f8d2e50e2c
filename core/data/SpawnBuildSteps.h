#pragma once
// The build steps of placeable kinds' templates: first the kind's model (meshes, colliders,
// body), then every behaviour step registered for the entry's category (characters, vehicles,
// bombs…), in registration order. Subsystems register their steps at start-up; the sandbox makes
// the templates from them (sandbox/SpawnTemplates.h).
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
/// Runs the model step, then the category's behaviour steps, on a template root.
void RunSpawnBuildSteps(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type,
                        const SpawnItemStat& stat);
/// Forgets every registered step (tests).
void ClearSpawnSteps();
