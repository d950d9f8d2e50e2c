#pragma once
// Pools of reusable scene objects (GameUnit), one per PoolType: spawning takes an idle unit (or
// makes one from the pool's template), despawning deactivates it and keeps it for the next
// spawn, so effects that fire many times a second are not created and destroyed each time.
//
// The pools belong to the active scene (the game plays in one scene for the whole run) and
// own their idle units, which live in the scene under the pool's parent. A unit is either idle
// or handed out, never both: despawning a unit that is already idle does nothing, so it can
// never be handed out to two users.
#include <vector>

#include "core/pool/GameUnit.h"
#include "core/pool/PoolType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
struct Template;
}

class SimplePool {
 public:
  /// One pool of one unit type.
  struct Pool {
    /// Inactive units ready for reuse, first out first.
    std::vector<eng::Handle<GameUnit>> gameUnits;
    /// Units handed out.
    std::vector<eng::Handle<GameUnit>> activeUnits;
    /// What new units are made from; its root carries the GameUnit.
    const eng::Template* unitTemplate = nullptr;
    /// The object units are made under and returned to (empty: scene roots).
    eng::Handle<eng::GameObject> parent;
  };

  /// Makes the pool of the template's unit type, with `amount` inactive units under `parent`,
  /// unless a pool of that type exists. The type is read from a first unit made from the
  /// template; false (with a log line) when its root has no GameUnit or the pool existed.
  static bool Preload(const eng::Template& unitTemplate, eng::Transform* parent, int amount);
  /// As above for a unit made from a template (its source template is used).
  static bool Preload(const GameUnit& gameUnit, eng::Transform* parent, int amount);
  /// An idle unit of that type (or a new one when none is idle), activated and placed; null,
  /// with the error "Pools doesn't contain poolType!", for a type never preloaded.
  static GameUnit* Spawn(PoolType poolType, const eng::Vec3& position, const eng::Quat& rotation);
  /// Deactivates the unit and keeps it for reuse. A unit already idle is left alone.
  static void Despawn(GameUnit& gameUnit);
  /// As Despawn, and puts it back under the pool's parent first.
  static void DespawnToParent(GameUnit& gameUnit);
  /// Despawns every handed-out unit of every pool / of one pool (…ToParent re-parents too).
  static void CollectAll();
  static void CollectAllToParent();
  static void CollectPoolType(PoolType poolType);
  static void CollectPoolTypeToParent(PoolType poolType);

  /// The pool of that type in the active scene, or null (for tools and tests).
  static const Pool* Find(PoolType poolType);

 private:
  static void DoDespawn(GameUnit& gameUnit, bool toParent);
  static void DoCollect(Pool& pool, bool toParent);
};
