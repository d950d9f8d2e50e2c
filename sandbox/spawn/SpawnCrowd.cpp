/*
 * Places two facing sides of fighters with building pieces between them, for a script command. The
 * command checks its arguments and splits the characters into sides; PlaceBattleCrowd gathers the
 * templates of each category, finds the ground under each computed spot and hands the template to
 * the level loader. Only objects really placed are counted, and the command compares those counts
 * with the request to decide its status.
 */
#include "sandbox/spawn/SpawnCrowd.h"

#include <cmath>
#include <vector>

#include "core/data/DataManager.h"
#include "core/level/LevelLoader.h"
#include "core/level/LevelManager.h"
#include "core/script/ScriptRunner.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Keeps catalogue order and drops entries without a template. The result is empty when there is no
// DataManager or no such category, and callers must check before taking an index modulo its size.
std::vector<const eng::Template*> TemplatesOf(SpawnItemCategory category) {
  std::vector<const eng::Template*> out;
  DataManager* data = DataManager::Ins();
  const SpawnItemMap* map = data ? data->SpawnItemData().GetSpawnItemMap(category) : nullptr;
  if (!map) return out;
  for (const auto& [type, stat] : *map)
    if (const eng::Template* t = stat.Template()) out.push_back(t);
  return out;
}

// The ground under (x, z), as the spawn gun's ray finds it (what was placed before is looked through).
bool GroundAt(eng::PhysicsWorld& world, float x, float z, eng::Vec3* point) {
  int ground = eng::Layers::NameToLayer("Ground");
  if (ground < 0) return false;
  eng::RaycastHit hit;
  // The ray starts at height 60 and runs 120 down, so ground below -60 or above 60 is missed.
  if (!world.Raycast(eng::Vec3(x, 60, z), eng::Vec3(0, -1, 0), &hit, 120.f, eng::Layers::Bit(ground))) return false;
  *point = hit.point;
  return true;
}

}  // namespace

CrowdCounts PlaceBattleCrowd(eng::Scene& scene, int allyCount, int enemyCount, int pieces, const eng::Vec3& centre) {
  CrowdCounts placed;
  LevelManager* levels = LevelManager::Ins();
  LevelLoader* loader = levels ? levels->Loader() : nullptr;
  if (!loader) return placed;
  auto& world = scene.System<eng::PhysicsWorld>();
  // Brings physics in line with the current transforms before the ground rays are cast.
  world.SyncTransforms();
  const auto allies = TemplatesOf(SpawnItemCategory::Allies);
  const auto enemies = TemplatesOf(SpawnItemCategory::Enemies);
  const auto buildings = TemplatesOf(SpawnItemCategory::Buildings);
  // Fighters: 15 to a row, 2.5 apart, the two sides 90 apart facing each other.
  constexpr int kPerRow = 15;
  constexpr float kSpacing = 2.5f;
  // Sides take turns, so the first kinds of both are placed first.
  for (int i = 0, a = 0, e = 0; a < allyCount || e < enemyCount; ++i) {
    // Once one side is full the other takes every turn: 2 allies and 4 enemies go ally, enemy,
    // ally, enemy, enemy, enemy.
    const bool ally = (i % 2 == 0 && a < allyCount) || e >= enemyCount;
    // Advanced before any skip, so a spot without template or ground is still used up and the loop
    // ends.
    const int n = ally ? a++ : e++;
    const auto& list = ally ? allies : enemies;
    if (list.empty()) continue;
    // Fighter 0 stands 17.5 left of centre and fighter 14 17.5 right; fighter 15 starts a second
    // row, 47.5 from the centre instead of 45.
    const float x = centre.x + (float(n % kPerRow) - (kPerRow - 1) * 0.5f) * kSpacing;
    const float dz = 45.f + float(n / kPerRow) * kSpacing;
    eng::Vec3 at;
    if (!GroundAt(world, x, centre.z + (ally ? -dz : dz), &at)) continue;
    if (loader->PlaceObject(*list[size_t(n) % list.size()], at)) ++(ally ? placed.allies : placed.enemies);
  }
  // Pieces: a grid 4 apart between the sides, 80 deep and as wide as it needs to be.
  if (!buildings.empty() && pieces > 0) {
    constexpr float kGrid = 4.f;
    const int rows = std::min(pieces, 21);
    // Rounded up: 50 pieces give 21 rows and 3 columns at x offsets -4, 0 and 4, the last holding
    // 8 pieces.
    const int cols = (pieces + rows - 1) / rows;
    for (int i = 0; i < pieces; ++i) {
      const float x = centre.x + (float(i / rows) - float(cols - 1) * 0.5f) * kGrid;
      const float z = centre.z + (float(i % rows) - float(rows - 1) * 0.5f) * kGrid;
      eng::Vec3 at;
      if (!GroundAt(world, x, z, &at)) continue;
      if (loader->PlaceObject(*buildings[size_t(i) % buildings.size()], at)) ++placed.pieces;
    }
  }
  return placed;
}

void RegisterSpawnScriptCommands() {
  using Args = ScriptRunner::Args;
  auto number = [](const std::string& s, int* out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // Rejects trailing characters, as in 12x, and values outside 0 to 100000, leaving the output
    // untouched.
    if (!end || *end || v < 0 || v > 100000) return false;
    *out = int(v);
    return true;
  };
  ScriptRunner::RegisterCommand("place-crowd", [number](ScriptRunner& r, const Args& a) {
    // place-crowd CHARACTERS PIECES [ENEMIES]: ENEMIES of the characters are enemies (half by
    // default), the rest allies.
    int characters = 0, pieces = 0, enemies = -1;
    if (a.size() < 2 || a.size() > 3 || !number(a[0], &characters) || !number(a[1], &pieces) ||
        (a.size() == 3 && (!number(a[2], &enemies) || enemies > characters)))
      return ScriptStatus::Error("place-crowd takes CHARACTERS PIECES [ENEMIES]");
    // Still -1 means the third argument was omitted. Halving rounds down, so 7 characters become 3
    // enemies and 4 allies.
    if (enemies < 0) enemies = characters / 2;
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    if (!scene) return ScriptStatus::Fail("no scene");
    CrowdCounts c = PlaceBattleCrowd(*scene, characters - enemies, enemies, pieces, eng::Vec3(0, 0, 80));
    r.Out() << "placed " << c.allies << " allies, " << c.enemies << " enemies, " << c.pieces << " pieces\n";
    // A partial result counts as failure, but what was placed stays in the scene.
    if (c.allies + c.enemies != characters || c.pieces != pieces)
      return ScriptStatus::Fail("placed " + std::to_string(c.allies + c.enemies) + " characters and " +
                                std::to_string(c.pieces) + " pieces");
    return ScriptStatus::Ok();
  });
}
