/*
 * Assembles a fighter or an obstacle on a spawned root object. For a fighter, the kind's figures
 * size the body and agent, a child sphere detects targets, and one weapon child carries the
 * handler for the attack style. Parts the model already has are kept and only missing ones are
 * added. RegisterCharacterBehaviours hooks this into spawning by category, so it has to run before
 * objects of those categories are built.
 */
#include "characters/CharacterSetup.h"

#include "characters/Ally.h"
#include "characters/CharacterAimingLaser.h"
#include "characters/CharacterAnimation.h"
#include "characters/CharacterEnterTrigger.h"
#include "characters/CharacterKinds.h"
#include "characters/Enemy.h"
#include "characters/FakeModelController.h"
#include "characters/LaserAttackHandler.h"
#include "characters/LaserDamage.h"
#include "characters/MeleeAttackHandler.h"
#include "characters/Obstacles.h"
#include "characters/RangedAttackHandler.h"
#include "core/data/SpawnBuildSteps.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Trigger volumes sit on this layer so ray casts with the default mask pass through them.
constexpr int kIgnoreRaycastLayer = 2;

eng::GameObject* Child(eng::GameObject& parent, const std::string& name, const eng::Vec3& localPos) {
  eng::GameObject* go = parent.GetScene()->CreateGameObject(name, &parent.transform());
  go->transform().SetLocalPosition(localPos);
  return go;
}

// Looks at the root's own colliders only; triggers do not count, since they cannot serve as the
// body.
bool HasSolidCollider(eng::GameObject& root) {
  for (eng::Collider* c : root.GetComponents<eng::Collider>())
    if (!c->IsTrigger()) return true;
  return false;
}

void AddMelee(eng::GameObject& root, float chestHeight) {
  Child(root, "Weapon", {0, chestHeight, 0.3f})->AddComponent<MeleeAttackHandler>();
}

void AddRanged(eng::GameObject& root, const CharacterKind& kind, float chestHeight) {
  eng::GameObject* weapon = Child(root, "Weapon", {0, chestHeight, 0.3f});
  auto* handler = weapon->AddComponent<RangedAttackHandler>();
  for (int i = 0; i < kind.firePoints; ++i) {
    // Spreads the points evenly from -0.15 to 0.15: two sit at the ends, three at -0.15, 0 and
    // 0.15. A single point is handled apart because the divisor would be zero.
    float x = kind.firePoints == 1 ? 0.f : -0.15f + 0.3f * float(i) / float(kind.firePoints - 1);
    handler->firePoints.push_back(Child(*weapon, "FirePoint" + std::to_string(i), {x, 0, 0.4f}));
  }
}

void AddLaser(eng::GameObject& root, const CharacterKind& kind, float chestHeight) {
  eng::GameObject* weapon = Child(root, "Weapon", {0, 0, 0});
  eng::GameObject* point = Child(root, "LaserPoint", {0, chestHeight, 0.3f});
  eng::GameObject* fire = Child(*point, "FirePoint", {0, 0, 0.1f});
  eng::GameObject* beam = Child(*point, "Beam", {0, 0, 0.1f});
  beam->SetLayer(kIgnoreRaycastLayer);
  auto* line = beam->AddComponent<eng::LineRenderer>();
  line->startColor = line->endColor = eng::Color(1, 0.15f, 0.1f, 1);
  // The beam outreaches the range trigger by 2: range 11 gives length 13. The box is centred at
  // half of that, 6.5, so it starts at the beam's origin, and the same length goes to the aiming
  // laser to keep the drawn line and the damage volume equal.
  float length = kind.attackRange + 2.f;
  auto* volume = beam->AddComponent<eng::BoxCollider>(eng::Vec3(0, 0, length * 0.5f), eng::Vec3(0.3f, 0.3f, length));
  volume->SetTrigger(true);
  beam->AddComponent<LaserDamage>();
  beam->SetActive(false);
  auto* aiming = point->AddComponent<CharacterAimingLaser>();
  aiming->firePoint = fire;
  aiming->beam = beam;
  aiming->length = length;
  auto* handler = weapon->AddComponent<LaserAttackHandler>();
  handler->laser = aiming;
  handler->laserPoint = point;
}

// Six body blocks, hidden while alive, that become the fragments of a shattering body.
void AddPieces(eng::GameObject& root, float height) {
  auto* pieces = root.AddComponent<FakeModelController>();
  auto mesh = eng::Mesh::Box(eng::Vec3(0.3f));
  auto mat = std::make_shared<eng::Material>(eng::Color(0.55f, 0.55f, 0.6f, 1), "CharacterPiece");
  for (int i = 0; i < 6; ++i) {
    // Integer division puts the pieces in pairs, left and right, at 15, 30 and 45 percent of the
    // height: 0.27, 0.54 and 0.81 for a height of 1.8.
    float y = height * (0.15f + 0.15f * float(i / 2));
    float x = (i % 2 == 0) ? -0.15f : 0.15f;
    eng::GameObject* cube = Child(root, "Piece" + std::to_string(i), {x, y, 0});
    cube->AddComponent<eng::MeshRenderer>(mesh, mat);
    cube->AddComponent<eng::BoxCollider>(eng::Vec3(0), eng::Vec3(0.3f));
    cube->SetActive(false);
    pieces->modelCubes.push_back(cube);
  }
  // Collects the visible meshes among the direct children. The new pieces are children with
  // renderers too, but they are already inactive and so stay out of the list.
  for (eng::Transform* ch : root.transform().Children())
    if (ch->gameObject()->GetComponent<eng::MeshRenderer>() && ch->gameObject()->ActiveSelf())
      pieces->mainRender.push_back(ch->gameObject());
}

}  // namespace

ShooterCharacter* SetupArmedCharacter(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type,
                                      CharacterParty party) {
  const CharacterKind kind = CharacterKindOf(type);
  // A scale of 2.5 gives a body 4.5 high; collider, agent and weapon heights all follow from this
  // value.
  const float height = 1.8f * kind.bodyScale;
  ShooterCharacter* c = party == CharacterParty::Ally    ? root.AddComponent<Ally>()
                        : party == CharacterParty::Enemy ? root.AddComponent<Enemy>()
                                                         : root.AddComponent<ShooterCharacter>();
  c->category = category;
  c->type = type;
  c->party = party;
  c->attackCooldown = kind.attackCooldown;
  // The body: the model's, else a capsule standing on the origin, moved by the agent.
  if (!HasSolidCollider(root))
    root.AddComponent<eng::CapsuleCollider>(0.4f * kind.bodyScale, height, eng::CapsuleCollider::Axis::Y,
                                            eng::Vec3(0, height * 0.5f, 0));
  // Kinematic and without gravity, so physics does not compete with the agent over the position.
  if (!root.GetComponent<eng::Rigidbody>()) {
    auto* body = root.AddComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
  }
  // An agent already on the root keeps its own settings; the kind's speed and size reach only a
  // new one.
  if (!root.GetComponent<eng::NavMeshAgent>()) {
    auto* agent = root.AddComponent<eng::NavMeshAgent>();
    agent->SetSpeed(kind.speed);
    agent->SetRadius(0.4f * kind.bodyScale);
    agent->SetHeight(height);
    // Ranged and laser kinds stop well inside their reach: range 18 stops at 10.8.
    agent->SetStoppingDistance(kind.style == AttackStyle::Melee ? 0.8f : kind.attackRange * 0.6f);
  }
  if (!root.GetComponentInChildren<eng::Animator>(true)) {
    auto* animator = root.AddComponent<eng::Animator>();
    animator->SetController("Humanoid");
  }
  if (!root.GetComponentInChildren<CharacterAnimation>(true)) root.AddComponent<CharacterAnimation>();
  eng::GameObject* range = Child(root, "AttackRange", {0, height * 0.5f, 0});
  range->SetLayer(kIgnoreRaycastLayer);
  range->AddComponent<eng::SphereCollider>(kind.attackRange)->SetTrigger(true);
  // Added after the character component, which its Awake looks for among the parents. The sphere's
  // radius is the plain attack range, not multiplied by the body scale.
  range->AddComponent<CharacterEnterTrigger>();
  switch (kind.style) {
    case AttackStyle::Melee: AddMelee(root, height * 0.7f); break;
    case AttackStyle::Ranged: AddRanged(root, kind, height * 0.75f); break;
    case AttackStyle::Laser: AddLaser(root, kind, height * 0.75f); break;
  }
  // Comes last so that the search for visible meshes sees the children added above.
  if (kind.shatters) AddPieces(root, height);
  return c;
}

Obstacles* SetupObstacle(eng::GameObject& root, SpawnItemCategory category, SpawnItemType type) {
  auto* o = root.AddComponent<Obstacles>();
  o->category = category;
  o->type = type;
  return o;
}

// The category alone fixes the party; the stat argument is not used by these steps.
void RegisterCharacterBehaviours() {
  RegisterSpawnBehaviourStep(SpawnItemCategory::Enemies,
                             [](eng::GameObject& root, SpawnItemCategory c, SpawnItemType t, const SpawnItemStat&) {
                               SetupArmedCharacter(root, c, t, CharacterParty::Enemy);
                             });
  RegisterSpawnBehaviourStep(SpawnItemCategory::Allies,
                             [](eng::GameObject& root, SpawnItemCategory c, SpawnItemType t, const SpawnItemStat&) {
                               SetupArmedCharacter(root, c, t, CharacterParty::Ally);
                             });
  RegisterSpawnBehaviourStep(SpawnItemCategory::Buildings,
                             [](eng::GameObject& root, SpawnItemCategory c, SpawnItemType t, const SpawnItemStat&) {
                               SetupObstacle(root, c, t);
                             });
}
