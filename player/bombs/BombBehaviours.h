#pragma once
// Adds the Bomb behaviour to every bomb kind's spawn template.

/// Registers the bomb build step for SpawnItemCategory::Bombs (call before
/// RegisterSpawnTemplates).
void RegisterBombBehaviours();
