// The ten syringes on an armed character, an animal and an immortal character, and the dart
// that carries them.
#include <functional>
#include <string>

#include "characters/animals/AnimalStates.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "player/projectiles/InjectBullet.h"
#include "player/projectiles/ProjectileLauncher.h"
#include "player/projectiles/ProjectileTemplates.h"
#include "tests/characters/animals/AnimalWorld.h"

namespace {

enum class Target { Character, Animal, Immortal };
const char* NameOf(Target t) {
  return t == Target::Character ? "character" : t == Target::Animal ? "animal" : "immortal character";
}

struct Placed {
  eng::Handle<eng::GameObject> go;
  SpawnItemType type;
  ITargetable* target = nullptr;
};

}  // namespace

class SyringeWorld : public AnimalWorld {
 public:
  // The table's checks read the world through these.
  using AnimalWorld::Count;
  using AnimalWorld::Live;
  using FlatWorld::Battle;
  using FlatWorld::Registry;
  using FlatWorld::S;
  Placed Make(Target t) {
    const SpawnItemType type = t == Target::Animal ? SpawnItemType::Pig : SpawnItemType::EnemySoldier01;
    eng::GameObject* go = Spawn(type, {0, 0, 0});
    Placed p{go, type, go->GetComponent<ITargetable>()};
    if (t == Target::Immortal) dynamic_cast<ISyringeTarget*>(p.target)->OnImmortality();
    return p;
  }
  float Scale(const Placed& p) { return p.go->transform().LocalScale().x; }
  int ListedIn(CharacterParty party) {
    return party == CharacterParty::Ally ? Battle().AllyCount()
           : party == CharacterParty::Enemy ? Battle().EnemyCount()
                                            : Battle().NeutralCount();
  }
};

// One row per syringe and target: the syringes given, the seconds waited, what must hold.
TEST_F(SyringeWorld, EachSyringeOnEachTarget) {
  struct Row {
    const char* what;
    std::vector<SyringeType> syringes;
    float wait;
    std::function<void(SyringeWorld&, const Placed&, Target)> check;
  };
  using S = SyringeType;
  const std::vector<Row> rows = {
      {"six grows reach 1.5", {S::ScaleMax, S::ScaleMax, S::ScaleMax, S::ScaleMax, S::ScaleMax, S::ScaleMax}, 0,
       [](SyringeWorld& w, const Placed& p, Target) {
         EXPECT_NEAR(w.Scale(p), 1.5f, 1e-5f);
         EXPECT_EQ(p.go->GetComponent<SyringeHandler>()->currentScale, 5);
       }},
      {"then one shrink 1.4",
       {S::ScaleMax, S::ScaleMax, S::ScaleMax, S::ScaleMax, S::ScaleMax, S::ScaleMax, S::ScaleMin}, 0,
       [](SyringeWorld& w, const Placed& p, Target) { EXPECT_NEAR(w.Scale(p), 1.4f, 1e-5f); }},
      {"virus changes the side", {S::Virus}, 0,
       [](SyringeWorld& w, const Placed& p, Target t) {
         // Enemy and Neutral become Ally.
         EXPECT_EQ(p.target->Party(), CharacterParty::Ally);
         EXPECT_EQ(w.ListedIn(CharacterParty::Ally), 1);
         EXPECT_EQ(w.ListedIn(t == Target::Animal ? CharacterParty::Neutral : CharacterParty::Enemy), 0);
       }},
      {"death kills, even the immortal", {S::Death}, 0.1f,
       [](SyringeWorld&, const Placed& p, Target) { EXPECT_TRUE(p.target->IsDead()); }},
      {"resurrection after death", {S::Death, S::Resurrection}, 3.f,
       [](SyringeWorld& w, const Placed& p, Target t) {
         // The animal's death syringe removes its body 2 s after the death, revived or not.
         if (t == Target::Animal) {
           EXPECT_FALSE(p.go);
           return;
         }
         EXPECT_FALSE(p.target->IsDead());
         EXPECT_EQ(w.ListedIn(CharacterParty::Enemy), 1);
       }},
      {"x5 makes four copies at +-2 and +-4", {S::x5}, 0.02f,
       [](SyringeWorld& w, const Placed& p, Target t) {
         EXPECT_EQ(w.Count(p.type), 5);
         std::vector<float> xs;
         for (ISpawnable* s : w.Registry().SpawnedObjects())
           if (s->Tf().gameObject() != p.go.Get()) xs.push_back(s->Tf().Position().x);
         std::sort(xs.begin(), xs.end());
         ASSERT_EQ(xs.size(), 4u);
         const float want[] = {-4, -2, 2, 4};
         for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(xs[i], want[i], 0.05f);
         if (t == Target::Animal) {
           for (Animal* a : w.S().FindObjectsOfType<Animal>())
             EXPECT_NE(a->CurrentState(), nullptr) << "copies think at once in play";
         }
       }},
      {"remover takes it away", {S::Remover}, 0.02f,
       [](SyringeWorld& w, const Placed& p, Target) {
         EXPECT_FALSE(p.go);
         EXPECT_EQ(w.Registry().SpawnedObjects().size(), 0u);
         EXPECT_EQ(w.Battle().AllyCount() + w.Battle().EnemyCount() + w.Battle().NeutralCount(), 0);
       }},
      {"glue changes nothing", {S::Glue}, 0.1f,
       [](SyringeWorld& w, const Placed& p, Target) {
         EXPECT_TRUE(p.go);
         EXPECT_NEAR(w.Scale(p), 1.f, 1e-6f);
         EXPECT_FALSE(p.target->IsDead());
       }},
      {"zombie: only an animal turns", {S::Zombie}, 2.6f,
       [](SyringeWorld& w, const Placed& p, Target t) {
         if (t == Target::Animal) {
           EXPECT_FALSE(p.go);
           EXPECT_EQ(w.Count(SpawnItemType::PigZombie), 1);
         } else {
           EXPECT_TRUE(p.go);
           EXPECT_FALSE(p.target->IsDead());
           EXPECT_EQ(w.Live<Zombie>(), 0);
         }
       }},
  };
  for (const Row& row : rows)
    for (Target t : {Target::Character, Target::Animal, Target::Immortal}) {
      SCOPED_TRACE(std::string(row.what) + " on the " + NameOf(t));
      Restart();
      Placed p = Make(t);
      for (SyringeType s : row.syringes) Syringe(p.go.Get(), s);
      Seconds(row.wait);
      row.check(*this, p, t);
    }
}

// Limits and refusals: grows stop at +5, shrinks at -5, a shrink that would take an axis to 0.05
// or below is refused, and a value outside the ten syringes does nothing and is logged.
TEST_F(SyringeWorld, ScaleLimitsAndBadSyringes) {
  Placed p = Make(Target::Animal);
  Syringe(p.go.Get(), SyringeType::ScaleMin, 7);
  EXPECT_NEAR(Scale(p), 0.5f, 1e-5f);
  EXPECT_EQ(p.go->GetComponent<SyringeHandler>()->currentScale, -5);

  Placed small = Make(Target::Character);
  small.go->transform().SetLocalScale(eng::Vec3(0.14f, 1, 1));
  Syringe(small.go.Get(), SyringeType::ScaleMin);
  EXPECT_NEAR(small.go->transform().LocalScale().x, 0.14f, 1e-6f) << "0.04 would turn it inside out";
  EXPECT_EQ(small.go->GetComponent<SyringeHandler>()->currentScale, 0);

  eng::Log::ClearRecent();
  Syringe(p.go.Get(), SyringeType(42));
  EXPECT_EQ(CountLog("unknown syringe type 42"), 1);
  EXPECT_FALSE(p.target->IsDead());
}

// Growing resizes the colliders with the body: a point just outside the pig's body is inside
// it after five grows.
TEST_F(SyringeWorld, CollidersFollowTheScale) {
  Placed p = Make(Target::Animal);
  Frames(1);
  auto& world = S().System<eng::PhysicsWorld>();
  const eng::Vec3 probe(0.36f, 0.5f, 0);
  auto hits = [&] {
    for (eng::Collider* c : world.OverlapSphere(probe, 0.01f))
      if (c->gameObject() == p.go.Get()) return true;
    return false;
  };
  EXPECT_FALSE(hits());
  Syringe(p.go.Get(), SyringeType::ScaleMax, 5);
  Frames(1);
  EXPECT_TRUE(hits());
}

// The dart: the shooter is never struck, a launcher is passed through, a dart that stays
// applies again at each new contact, one that vanishes on impact applies once.
TEST_F(SyringeWorld, DartSkipsShooterAndLauncherAndReappliesWhileItStays) {
  Placed pig = Make(Target::Animal);
  eng::GameObject* shooter = S().CreateGameObject("Shooter");
  shooter->transform().SetPosition({0, 0.5f, -3});
  shooter->AddComponent<eng::SphereCollider>(0.3f);
  eng::GameObject* launcher = S().CreateGameObject("Launcher");
  launcher->transform().SetPosition({0, 0.5f, -1.5f});
  launcher->AddComponent<eng::SphereCollider>(0.3f);
  launcher->AddComponent<ProjectileLauncher>();
  Frames(1);
  auto fire = [&](bool destroyOnImpact) {
    eng::GameObject* d = ProjectileTemplates::FireProjectile(S(), *ProjectileTemplates::SyringeDart(), {0, 0.5f, -3},
                                                             eng::Quat(1, 0, 0, 0), 30, -1, {});
    auto* dart = d->GetComponent<InjectBullet>();
    dart->destroyOnImpact = destroyOnImpact;
    dart->minDestroyTime = dart->maxDestroyTime = 1.f;
    dart->SetSyringeType(SyringeType::ScaleMax);
    return eng::Handle<InjectBullet>(dart);
  };
  // Shot from inside the shooter's collider, with no owner given: it is still not hit.
  shooter->SetTag("Player");
  auto once = fire(true);
  Seconds(0.3f);
  EXPECT_FALSE(once) << "gone at its hit";
  EXPECT_EQ(pig.go->GetComponent<SyringeHandler>()->currentScale, 1) << "the launcher and the shooter let it by";

  auto stays = fire(false);
  Seconds(0.2f);
  ASSERT_TRUE(stays);
  const int first = pig.go->GetComponent<SyringeHandler>()->currentScale;
  EXPECT_EQ(first, 2);
  // Pull it back and let it strike again while it lives.
  stays->transform().SetPosition({0, 0.5f, -1});
  stays->GetComponent<eng::Rigidbody>()->SetVelocity({0, 0, 20});
  Seconds(0.2f);
  EXPECT_EQ(pig.go->GetComponent<SyringeHandler>()->currentScale, 3);
  Seconds(1);
  EXPECT_FALSE(stays) << "gone after its delay";
}

// A body lying dead has a trigger for a collider; a resurrection dart still reaches it, and
// passes through its range volumes on the way.
TEST_F(SyringeWorld, ResurrectionDartReachesABodyLyingDead) {
  Placed soldier = Make(Target::Character);
  soldier.target->TakeDamage(100000);
  ASSERT_TRUE(soldier.target->IsDead());
  ASSERT_TRUE(soldier.go->GetComponent<ShooterCharacter>()->mainCollider->IsTrigger());
  Frames(1);
  eng::GameObject* d = ProjectileTemplates::FireProjectile(S(), *ProjectileTemplates::SyringeDart(), {0, 1, -6},
                                                           eng::Quat(1, 0, 0, 0), 30, -1, {});
  auto* dart = d->GetComponent<InjectBullet>();
  dart->SetSyringeType(SyringeType::Resurrection);
  const SpawnItemStat* entry = DataManager::Ins()->SpawnItemData().GetSpawnItemStat(SpawnItemType::Resurrection);
  EXPECT_EQ(dart->liquid->GetMaterial()->color, entry->Color) << "the liquid takes the entry's colour";
  Seconds(0.5f);
  EXPECT_EQ(CountLog("hit by syringe Resurrection"), 1);
  Seconds(3);
  EXPECT_FALSE(soldier.target->IsDead());
}
