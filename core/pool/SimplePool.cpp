/*
 * Keeps one pool per PoolType in a system attached to the active scene and moves units between two
 * lists, idle and handed out. Preload has to make a pool before Spawn can use it; Spawn takes the
 * front idle unit or makes a new one. Despawn and the Collect methods all end in DoDespawn, which
 * appends the unit to the idle list. The lists hold handles, so a unit destroyed elsewhere is
 * noticed and dropped when its entry is next looked at.
 */
#include "core/pool/SimplePool.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace {

/// The pools of one scene; they go with the scene, together with the units they list.
class SimplePoolSystem : public eng::SceneSystem {
 public:
  explicit SimplePoolSystem(eng::Scene&) {}
  std::map<PoolType, SimplePool::Pool> keyPools;
};

// With create false the scene gains no system, so looking up or collecting before the first
// Preload just finds nothing.
SimplePoolSystem* Pools(bool create) {
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  if (!scene) return nullptr;
  return create ? &scene->System<SimplePoolSystem>() : scene->FindSystem<SimplePoolSystem>();
}

// The pointer stays valid while other pools are added, because std::map does not move its entries.
SimplePool::Pool* FindPool(PoolType type) {
  SimplePoolSystem* sys = Pools(false);
  if (!sys) return nullptr;
  auto it = sys->keyPools.find(type);
  return it == sys->keyPools.end() ? nullptr : &it->second;
}

/// A live unit that is not on its way out.
GameUnit* Usable(const eng::Handle<GameUnit>& h) {
  GameUnit* u = h.Get();
  return u && !u->gameObject()->IsDestroyRequested() ? u : nullptr;
}

// Without a parent the unit is made at the origin, unrotated. An instance lacking a GameUnit is
// destroyed again, so a failed call leaves nothing behind in the scene.
GameUnit* MakeUnit(eng::Scene& scene, const eng::Template& tpl, eng::Transform* parent) {
  eng::Vec3 pos = parent ? parent->Position() : eng::Vec3(0);
  eng::Quat rot = parent ? parent->Rotation() : eng::Quat(1, 0, 0, 0);
  eng::GameObject* go = scene.Instantiate(tpl, pos, rot, parent);
  GameUnit* unit = go->GetComponent<GameUnit>();
  if (!unit) {
    eng::Log::Error(go->Name() + " pooled template has no GameUnit!");
    scene.DestroyImmediate(go);
  }
  return unit;
}

bool Contains(const std::vector<eng::Handle<GameUnit>>& list, const GameUnit& unit) {
  return std::any_of(list.begin(), list.end(), [&](const eng::Handle<GameUnit>& h) { return h.Id() == unit.Id(); });
}

}  // namespace

bool SimplePool::Preload(const eng::Template& unitTemplate, eng::Transform* parent, int amount) {
  SimplePoolSystem* sys = Pools(true);
  if (!sys) return false;
  eng::Scene& scene = *eng::SceneManager::ActiveScene();
  GameUnit* first = MakeUnit(scene, unitTemplate, parent);
  if (!first) return false;
  // The type is known only once a unit exists, so this probe has to go again, or it would stay
  // active in the scene outside the pool.
  if (sys->keyPools.contains(first->poolType)) {
    scene.DestroyImmediate(first->gameObject());
    return false;
  }
  Pool& pool = sys->keyPools[first->poolType];
  pool.unitTemplate = &unitTemplate;
  pool.parent = parent ? parent->gameObject() : nullptr;
  // The pool is already registered here, so an amount of 0 still lets Spawn make units on demand.
  if (amount <= 0) {
    scene.DestroyImmediate(first->gameObject());
    return true;
  }
  first->gameObject()->SetActive(false);
  pool.gameUnits.push_back(first);
  // Counting starts at 1 because the probe is the first unit: an amount of 5 makes four more here.
  for (int i = 1; i < amount; ++i) {
    GameUnit* unit = MakeUnit(scene, unitTemplate, parent);
    if (!unit) break;
    unit->gameObject()->SetActive(false);
    pool.gameUnits.push_back(unit);
  }
  return true;
}

bool SimplePool::Preload(const GameUnit& gameUnit, eng::Transform* parent, int amount) {
  // Checked before the template is touched, so an existing pool costs no probe unit.
  if (FindPool(gameUnit.poolType)) return false;
  const eng::Template* tpl = gameUnit.gameObject()->SourceTemplate();
  if (!tpl) {
    eng::Log::Error(gameUnit.Name() + " was not made from a template and cannot be pooled!");
    return false;
  }
  return Preload(*tpl, parent, amount);
}

GameUnit* SimplePool::Spawn(PoolType poolType, const eng::Vec3& position, const eng::Quat& rotation) {
  Pool* pool = FindPool(poolType);
  if (!pool) {
    eng::Log::Error("Pools doesn't contain poolType!");
    return nullptr;
  }
  GameUnit* unit = nullptr;
  // For idle entries [destroyed, destroyed, A] this drops two and takes A; if no live one is left,
  // a new unit is made below.
  while (!unit && !pool->gameUnits.empty()) {
    unit = Usable(pool->gameUnits.front());  // a unit destroyed from outside is forgotten
    pool->gameUnits.erase(pool->gameUnits.begin());
  }
  if (!unit) {
    eng::GameObject* parent = pool->parent.Get();
    unit = MakeUnit(*eng::SceneManager::ActiveScene(), *pool->unitTemplate, parent ? &parent->transform() : nullptr);
    if (!unit) return nullptr;
  }
  unit->gameObject()->SetActive(true);
  pool->activeUnits.push_back(unit);
  unit->tf().SetPositionAndRotation(position, rotation);
  return unit;
}

void SimplePool::Despawn(GameUnit& gameUnit) { DoDespawn(gameUnit, false); }

void SimplePool::DespawnToParent(GameUnit& gameUnit) { DoDespawn(gameUnit, true); }

void SimplePool::DoDespawn(GameUnit& gameUnit, bool toParent) {
  Pool* pool = FindPool(gameUnit.poolType);
  if (!pool) {
    eng::Log::Error(gameUnit.Name() + ": pools don't contain " + eng::EnumName(gameUnit.poolType) + "!");
    return;
  }
  // Despawned twice: it is already idle, and listing it again would hand it to two users.
  if (Contains(pool->gameUnits, gameUnit)) return;
  gameUnit.gameObject()->SetActive(false);
  if (toParent) {
    eng::GameObject* parent = pool->parent.Get();
    gameUnit.tf().SetParent(parent ? &parent->transform() : nullptr);
  }
  // A unit that Spawn did not hand out is taken into the pool of its type as well; the erase below
  // then finds nothing.
  pool->gameUnits.push_back(&gameUnit);
  std::erase_if(pool->activeUnits, [&](const eng::Handle<GameUnit>& h) { return h.Id() == gameUnit.Id(); });
}

void SimplePool::DoCollect(Pool& pool, bool toParent) {
  // Loops over a copy, because DoDespawn erases from activeUnits and would invalidate the
  // iteration.
  std::vector<eng::Handle<GameUnit>> handedOut = pool.activeUnits;
  for (const eng::Handle<GameUnit>& h : handedOut)
    if (GameUnit* u = h.Get()) DoDespawn(*u, toParent);
  // Units destroyed while handed out leave no trace.
  std::erase_if(pool.activeUnits, [](const eng::Handle<GameUnit>& h) { return !h; });
}

void SimplePool::CollectAll() {
  if (SimplePoolSystem* sys = Pools(false))
    for (auto& [type, pool] : sys->keyPools) DoCollect(pool, false);
}

void SimplePool::CollectAllToParent() {
  if (SimplePoolSystem* sys = Pools(false))
    for (auto& [type, pool] : sys->keyPools) DoCollect(pool, true);
}

void SimplePool::CollectPoolType(PoolType poolType) {
  if (Pool* pool = FindPool(poolType)) DoCollect(*pool, false);
}

void SimplePool::CollectPoolTypeToParent(PoolType poolType) {
  if (Pool* pool = FindPool(poolType)) DoCollect(*pool, true);
}

const SimplePool::Pool* SimplePool::Find(PoolType poolType) { return FindPool(poolType); }
