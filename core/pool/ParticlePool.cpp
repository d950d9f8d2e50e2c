/*
 * Plays particle effects from pools of reusable instances, one pool per template, held by the
 * active scene. Play finds or creates the template's pool, steps to the next instance in turn and
 * adds a new one when that instance is still busy, so pools grow with demand and shrink only
 * through Release. Pools hold instances by handle, so an instance destroyed elsewhere shows up as
 * empty and is replaced when its turn comes. The type-based calls translate a registered shortcut
 * into a template first and then follow the same path.
 */
#include "core/pool/ParticlePool.h"

#include "core/pool/PoolController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

namespace {

/// The particle pools of one scene; they go with the scene and its instances.
class ParticlePoolSystem : public eng::SceneSystem {
 public:
  explicit ParticlePoolSystem(eng::Scene&) {}
  eng::Handle<eng::GameObject> root;
  bool rootFound = false;
  // Both maps use the template's address as its identity and do not own it, so a template must
  // outlive its entries here.
  std::map<ParticleType, const eng::Template*> shortcuts;
  std::map<const eng::Template*, ParticlePool::Pool> pools;
};

ParticlePoolSystem* System() {
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  return scene ? &scene->System<ParticlePoolSystem>() : nullptr;
}

/// A new stopped instance under the pool's root; null when the template makes no effect.
eng::ParticleSystem* MakeInstance(const eng::Template& tpl, eng::GameObject* root) {
  // The active scene is dereferenced without a test; callers must have got a non-null System()
  // first.
  eng::Scene& scene = *eng::SceneManager::ActiveScene();
  eng::Transform* parent = root ? &root->transform() : nullptr;
  eng::GameObject* go = scene.Instantiate(tpl, parent ? parent->Position() : eng::Vec3(0),
                                          parent ? parent->Rotation() : eng::Quat(1, 0, 0, 0), parent);
  auto* ps = go->GetComponent<eng::ParticleSystem>();
  if (!ps) {
    eng::Log::Error(go->Name() + " particle template has no ParticleSystem!");
    scene.DestroyImmediate(go);
    return nullptr;
  }
  // A new instance is stopped at once, so that one made in advance does not start playing before
  // Play picks it.
  ps->Stop(true);
  return ps;
}

const eng::Template* ShortcutOf(ParticleType type) {
  ParticlePoolSystem* sys = System();
  if (!sys) return nullptr;
  auto it = sys->shortcuts.find(type);
  // A shortcut registered with a null template gives the same answer as one that was never
  // registered.
  return it == sys->shortcuts.end() ? nullptr : it->second;
}

}  // namespace

eng::Transform* ParticlePool::Root() {
  ParticlePoolSystem* sys = System();
  if (!sys) return nullptr;
  // The handle turns empty if the root object is destroyed, and the next call then searches or
  // creates again.
  if (!sys->rootFound || !sys->root) {
    eng::Scene& scene = *eng::SceneManager::ActiveScene();
    if (auto* controller = scene.FindObjectOfType<PoolController>())
      sys->root = controller->gameObject();
    else
      sys->root = scene.CreateGameObject("ParticlePool");
    sys->rootFound = true;
  }
  return &sys->root->transform();
}

bool ParticlePool::Init(const eng::Template* particleTemplate, int quantity, eng::Transform* parent) {
  ParticlePoolSystem* sys = System();
  // True also means there was nothing to do: no scene, no template or an existing pool. An
  // existing pool is not topped up to the requested quantity.
  if (!sys || !particleTemplate || sys->pools.contains(particleTemplate)) return true;
  Pool pool;
  pool.root = parent ? parent->gameObject() : nullptr;
  pool.particleTemplate = particleTemplate;
  for (int i = 0; i < quantity; ++i) {
    eng::ParticleSystem* ps = MakeInstance(*particleTemplate, pool.root.Get());
    if (!ps) return false;  // a bad template fails on its first instance: nothing is left behind
    pool.inactive.push_back(ps);
  }
  // The pool is stored only after all its instances exist, so a failed Init leaves no entry and a
  // later Play tries again.
  sys->pools.emplace(particleTemplate, std::move(pool));
  return true;
}

eng::ParticleSystem* ParticlePool::Play(const eng::Template* particleTemplate, const eng::Vec3& position,
                                        const eng::Quat& rotation) {
  ParticlePoolSystem* sys = System();
  if (!sys || !particleTemplate) return nullptr;
  if (!sys->pools.contains(particleTemplate)) {
    eng::Scene& scene = *eng::SceneManager::ActiveScene();
    eng::GameObject* holder = scene.CreateGameObject("VFX_" + particleTemplate->name, Root());
    if (!Init(particleTemplate, kDefaultQuantity, &holder->transform())) return nullptr;
  }
  Pool& pool = sys->pools.at(particleTemplate);
  eng::ParticleSystem* ps = nullptr;
  if (pool.inactive.empty()) {
    // A pool preloaded with no instance still plays: it gets its first one now.
    ps = MakeInstance(*particleTemplate, pool.root.Get());
    if (!ps) return nullptr;
    pool.inactive.push_back(ps);
    pool.index = 0;
  } else {
    // Despite its name, the list also holds instances that are playing. The index wraps around:
    // with three entries, 2 is followed by (2 + 1) % 3 = 0.
    pool.index = (pool.index + 1) % pool.inactive.size();
    ps = pool.inactive[pool.index].Get();
    // The instance next in turn is the one least likely to be busy, so only that one is tested and
    // the rest are not searched.
    if (!ps || ps->IsPlaying()) {
      eng::ParticleSystem* fresh = MakeInstance(*particleTemplate, pool.root.Get());
      if (!fresh) return nullptr;
      if (!ps)
        pool.inactive[pool.index] = fresh;  // an instance destroyed from outside is replaced
      else
        pool.inactive.insert(pool.inactive.begin() + long(pool.index), fresh);
      ps = fresh;
    }
  }
  // The effect is moved before it starts, so it does not emit from the place of its previous use.
  ps->transform().SetPositionAndRotation(position, rotation);
  ps->Play();
  return ps;
}

eng::ParticleSystem* ParticlePool::Play(ParticleType type, const eng::Vec3& position, const eng::Quat& rotation) {
  const eng::Template* tpl = ShortcutOf(type);
  if (!tpl) {
    eng::Log::Error("ParticlePool has no shortcut " + eng::EnumName(type) + "!");
    return nullptr;
  }
  return Play(tpl, position, rotation);
}

void ParticlePool::Release(const eng::Template* particleTemplate) {
  ParticlePoolSystem* sys = System();
  if (!sys || !particleTemplate) return;
  auto it = sys->pools.find(particleTemplate);
  if (it == sys->pools.end()) return;
  eng::Scene& scene = *eng::SceneManager::ActiveScene();
  // Instances are destroyed even while playing. The shortcut stays registered, so a later Play by
  // type builds a new pool.
  for (auto& h : it->second.inactive)
    if (eng::ParticleSystem* ps = h.Get()) scene.DestroyImmediate(ps->gameObject());
  sys->pools.erase(it);
}

void ParticlePool::Release(ParticleType type) {
  // An unregistered type is ignored here without a log line, unlike in Play.
  if (const eng::Template* tpl = ShortcutOf(type)) Release(tpl);
}

void ParticlePool::Release(eng::ParticleSystem& instance) {
  // The pool is not told; its handle turns empty and Play fills that slot again. The scene is the
  // instance's own, which need not be the active one.
  if (eng::Scene* scene = instance.GetScene()) scene->DestroyImmediate(instance.gameObject());
}

bool ParticlePool::Shortcut(ParticleType type, const eng::Template* particleTemplate) {
  ParticlePoolSystem* sys = System();
  if (!sys) return false;
  // The first registration wins; a second one is refused even with the same template.
  if (sys->shortcuts.contains(type)) {
    eng::Log::Error("ParticlePool shortcut " + eng::EnumName(type) + " is registered already!");
    return false;
  }
  sys->shortcuts.emplace(type, particleTemplate);
  return true;
}

const ParticlePool::Pool* ParticlePool::Find(const eng::Template* particleTemplate) {
  ParticlePoolSystem* sys = System();
  if (!sys) return nullptr;
  auto it = sys->pools.find(particleTemplate);
  // The pointer stays valid while other pools are added, since map entries do not move, but not
  // after this template's pool is released or the scene is gone.
  return it == sys->pools.end() ? nullptr : &it->second;
}
