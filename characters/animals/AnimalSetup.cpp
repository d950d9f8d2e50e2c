/*
 * Turns a spawn root that already has its model into a working animal, zombie or parasite by
 * adding components and child objects. RegisterAnimalBehaviours hooks the builders into the spawn
 * templates, and the animal and zombie builders take their figures from AnimalKindOf and
 * ZombieStatOf. Sensing is left to child sphere triggers: an attack range and a chase range on
 * animals, a bite volume on the parasite. Infection hangs on a tag shared with ParasiteTrigger,
 * which SetupAnimal puts on the root.
 */
#include "characters/animals/AnimalSetup.h"

#include <algorithm>
#include <memory>
#include <string>

#include "characters/CharacterAnimation.h"
#include "characters/CharacterEnterTrigger.h"
#include "characters/CharacterSetup.h"
#include "characters/FakeModelController.h"
#include "characters/MeleeAttackHandler.h"
#include "characters/animals/Animal.h"
#include "characters/animals/AnimalKinds.h"
#include "characters/animals/ParasiteTrigger.h"
#include "characters/animals/TargetFollowTrigger.h"
#include "characters/animals/Zombie.h"
#include "core/data/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rigs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "core/data/SpawnBuildSteps.h"

namespace {

// Trigger volumes sit on this layer so ray casts with the default mask pass through them.
constexpr int kIgnoreRaycastLayer = 2;

// The offset is set after parenting, so it is measured from the parent and moves with it.
eng::GameObject* Child(eng::GameObject& parent, const std::string& name, const eng::Vec3& localPos) {
  eng::GameObject* go = parent.GetScene()->CreateGameObject(name, &parent.transform());
  go->transform().SetLocalPosition(localPos);
  return go;
}

// The sphere is centred at half the body height, not at the feet: a pig of height 0.95 gets its
// centre at 0.475. It must be a trigger, or it would push bodies away instead of sensing them.
eng::GameObject* RangeVolume(eng::GameObject& root, const char* name, float height, float radius) {
  eng::GameObject* range = Child(root, name, {0, height * 0.5f, 0});
  range->SetLayer(kIgnoreRaycastLayer);
  range->AddComponent<eng::SphereCollider>(radius)->SetTrigger(true);
  return range;
}

// The four-legged kinds' visible body: the rig's Body bone carries every part.
eng::GameObject* ModelOf(eng::GameObject& root) {
  eng::Transform* body = root.transform().Find(std::string(eng::rig::kBody));
  return body ? body->gameObject() : nullptr;
}

// An animator anywhere below the root, even on an inactive child, is kept as it is, and then no
// CharacterAnimation is added either.
void AnimalAnimator(eng::GameObject& root) {
  if (root.GetComponentInChildren<eng::Animator>(true)) return;
  root.AddComponent<eng::Animator>()->SetController("Animal");
  root.AddComponent<CharacterAnimation>();
}

// Leaves the effect stopped and its object inactive, so nothing bleeds until other code activates
// and plays it. It sits at 0.6 of the body height, which is 2.7 for the giraffe's 4.5.
eng::ParticleSystem* BloodEffect(eng::GameObject& root, float height) {
  eng::GameObject* fx = Child(root, "ParticleBlood", {0, height * 0.6f, 0});
  fx->transform().SetLocalRotation(eng::QuatFromEuler({-90, 0, 0}));
  auto* ps = fx->AddComponent<eng::ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = true;
  ps->rateOverTime = 60;
  ps->startColorA = {0.7f, 0.02f, 0.02f, 1};
  ps->startColorB = {0.35f, 0.6f, 0.1f, 1};
  ps->colorAtDeath = {0.3f, 0.0f, 0.0f, 0};
  ps->startSpeedMin = 1.5f;
  ps->startSpeedMax = 3.f;
  ps->startSizeMin = 0.06f;
  ps->startSizeMax = 0.14f;
  ps->startLifetimeMin = 0.4f;
  ps->startLifetimeMax = 0.8f;
  ps->gravityModifier = 1.f;
  ps->coneAngle = 40;
  ps->Stop(true);
  fx->SetActive(false);
  return ps;
}

// Fur-coloured blocks, hidden while alive, that become the fragments of a shattering animal.
void Pieces(eng::GameObject& root, float height, eng::GameObject* model) {
  auto* pieces = root.AddComponent<FakeModelController>();
  const float s = height * 0.18f;
  // One mesh and one material are shared by all six cubes.
  auto mesh = eng::Mesh::Box(eng::Vec3(s));
  auto mat = std::make_shared<eng::Material>(eng::Color(0.7f, 0.46f, 0.28f, 1), "AnimalPiece");
  for (int i = 0; i < 6; ++i) {
    // Two columns by three rows: i % 2 picks the side and i / 2, an integer division, picks the
    // row. For the kangaroo's height of 1.7, s is 0.306, so the cubes sit at x = -0.153 or 0.153
    // and at y = 0.34, 0.765 and 1.19.
    eng::GameObject* cube =
        Child(root, "Piece" + std::to_string(i), {(i % 2 ? 0.5f : -0.5f) * s, height * (0.2f + 0.25f * float(i / 2)), 0});
    cube->AddComponent<eng::MeshRenderer>(mesh, mat);
    cube->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(s));
    cube->SetActive(false);
    pieces->modelCubes.push_back(cube);
  }
  if (model) pieces->mainRender.push_back(model);
}

}  // namespace

Animal* SetupAnimal(eng::GameObject& root, SpawnItemType type) {
  // A kind without a row is still built, with the default figures of AnimalKind (100 hit points,
  // attack 10).
  const AnimalKind kind = AnimalKindOf(type).value_or(AnimalKind{});
  auto* a = root.AddComponent<Animal>();
  a->category = SpawnItemCategory::Animals;
  a->type = type;
  a->party = CharacterParty::Neutral;
  a->hp = kind.hp;
  a->atk = kind.atk;
  // The template is looked up once here and kept on the animal; without a data manager or an entry
  // for that zombie, zombieTemplate stays unset.
  if (DataManager* dm = DataManager::Ins())
    if (const SpawnItemStat* z = dm->SpawnItemData().GetSpawnItemStat(kind.zombie)) a->zombieTemplate = z->Template();
  a->model = ModelOf(root);
  // An agent already on the root keeps its own settings; the kind's figures go only to one added
  // here.
  if (!root.GetComponent<eng::NavMeshAgent>()) {
    auto* agent = root.AddComponent<eng::NavMeshAgent>();
    agent->SetSpeed(kind.speed);
    // The radius grows with height but is capped at 0.6: the pig gets 0.3875 and the kangaroo
    // 0.575, while the giraffe's 1.275 is cut to 0.6.
    agent->SetRadius(std::min(0.6f, 0.25f * kind.height + 0.15f));
    agent->SetHeight(kind.height);
    // Stopping at 0.6 of the attack range, 0.84 of 1.4 for the pig, brings the animal well inside
    // its reach before it halts.
    agent->SetStoppingDistance(kind.attackRange * 0.6f);
  }
  AnimalAnimator(root);
  RangeVolume(root, "AttackRange", kind.height, kind.attackRange)->AddComponent<CharacterEnterTrigger>();
  // The owner is set here, so the trigger need not search its parents for it in Awake.
  RangeVolume(root, "ChaseRange", kind.height, kind.chaseRange)->AddComponent<TargetFollowTrigger>()->owner = a;
  Child(root, "Weapon", {0, kind.height * 0.6f, 0.3f})->AddComponent<MeleeAttackHandler>();
  // The body itself is what a parasite must touch (one collider keeps the body a plain shape).
  root.SetTag("Blood");
  a->particleBlood = BloodEffect(root, kind.height);
  // Needs a->model, assigned above, because the pieces also keep a reference to the visible body.
  if (kind.shatters) Pieces(root, kind.height, a->model.Get());
  return a;
}

Zombie* SetupZombie(eng::GameObject& root, SpawnItemType type) {
  auto* z = root.AddComponent<Zombie>();
  // Zombie::Hp and Zombie::Atk read straight from this field; a kind without figures gets a
  // default CharacterStat.
  z->zombieStat = ZombieStatOf(type).value_or(CharacterStat{});
  // The animals' zombies move on the four-legged rig.
  if (ModelOf(root) && root.transform().Find(std::string(eng::rig::kLegFL))) AnimalAnimator(root);
  SetupArmedCharacter(root, SpawnItemCategory::Zombies, type, CharacterParty::Enemy);
  return z;
}

ShooterCharacter* SetupParasite(eng::GameObject& root) {
  ShooterCharacter* c = SetupArmedCharacter(root, SpawnItemCategory::Zombies, SpawnItemType::Parasite,
                                            CharacterParty::Enemy);
  // The bite is a small sphere, centred 0.15 above the root with radius 0.45, so the parasite must
  // practically touch its host.
  eng::GameObject* bite = RangeVolume(root, "Bite", 0.3f, 0.45f);
  auto* trigger = bite->AddComponent<ParasiteTrigger>();
  trigger->model = ModelOf(root);
  auto* sound = root.AddComponent<eng::AudioSource>();
  sound->playOnAwake = false;
  trigger->bloodSound = sound;
  // Collected last so that the bite volume, just added, is in the list too and goes dead with the
  // rest after the bite. Inactive children are included.
  for (eng::Collider* col : root.GetComponentsInChildren<eng::Collider>(true)) trigger->colliders.push_back(col);
  return c;
}

void RegisterAnimalBehaviours() {
  // Range volumes sense bodies only: they never pair with one another nor with the map's
  // ground and walls, which would cost a contact test each for nothing.
  const int ground = eng::Layers::Define("Ground"), wall = eng::Layers::Define("Wall");
  // The first entry pairs the layer with itself, which stops range volumes from sensing each
  // other.
  for (int other : {kIgnoreRaycastLayer, ground, wall}) eng::Physics::IgnoreLayerCollision(kIgnoreRaycastLayer, other);
  RegisterSpawnBehaviourStep(SpawnItemCategory::Animals,
                             [](eng::GameObject& root, SpawnItemCategory, SpawnItemType t, const SpawnItemStat&) {
                               SetupAnimal(root, t);
                             });
  // The parasite shares the Zombies category but needs its own builder, so the kind is tested
  // first.
  RegisterSpawnBehaviourStep(SpawnItemCategory::Zombies,
                             [](eng::GameObject& root, SpawnItemCategory, SpawnItemType t, const SpawnItemStat&) {
                               if (t == SpawnItemType::Parasite)
                                 SetupParasite(root);
                               else
                                 SetupZombie(root, t);
                             });
}
