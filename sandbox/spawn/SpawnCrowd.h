#pragma once
// A battle crowd placed in one go through the catalogue's templates, the way the spawn gun
// places one object at a time (benchmarks and scripted runs of large battles).
#include "engine/core/Math.h"

namespace eng {
class Scene;
}

struct CrowdCounts {
  int allies = 0, enemies = 0, pieces = 0;
};

/// Places `allies` and `enemies` armed fighters (every kind of the "Allies" and "Enemies" tabs in
/// turn) and `pieces` entries of the "Buildings" tab (every kind in turn) on the ground around
/// `centre`: allies in rows on the near side (-z), enemies on the far side, pieces on a grid in
/// between. A spot with no "Ground" below is skipped. Returns what was placed.
CrowdCounts PlaceBattleCrowd(eng::Scene& scene, int allies, int enemies, int pieces, const eng::Vec3& centre);

/// Registers the `place-crowd` scripted-run command.
void RegisterSpawnScriptCommands();
