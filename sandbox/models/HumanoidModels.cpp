/*
 * Builds every two-legged kind from one set of shapes, varied by a table. LookOf turns a type into
 * a Look, and BuildHumanoidModel uses it in a fixed order: create the rig, stretch the bone
 * offsets, set the resting pose, then fill one ModelKit per bone and attach it. HeadModel,
 * Headgear, Torso and Held only add shapes to the kit they are given, in the frame of the bone the
 * caller will attach it to. All measures are written for a figure of 1.8 m and multiplied by the
 * look's scale, and body widths and depths also by its bulk.
 */
#include "sandbox/models/HumanoidModels.h"

#include <string>

#include "engine/anim/Rigs.h"
#include "engine/core/Scene.h"
#include "sandbox/models/ModelKit.h"
#include "sandbox/models/Palettes.h"

using eng::Color;
using eng::Vec3;

namespace {

// More than a choice of headgear. Skull, Alien and Robot select a whole head in HeadModel, Skull
// also puts ribs on the torso, and Headgear draws nothing for these three.
enum class Hat { None, Helmet, Beret, Cap, Hood, Bandana, Cowboy, KnightHelm, Visor, FireHat, Police, Skull, Alien,
                 Robot, Crown, Bald, Horns };
// The choice reaches beyond the hand. Flamer, Grenades, Sniper and Rocket add shapes to the torso,
// Medkit makes the backpack white, Shield goes on the left forearm, and the value also decides
// whether the right forearm is raised.
enum class Gear { None, Rifle, Sniper, MachineGun, Rocket, Grenades, Shotgun, Pistol, Knife, Flamer, Sword, Claws,
                  Wrench, Medkit, Hose, Shield };

// The table in LookOf fills this by position, so new fields belong at the end; one inserted in the
// middle would shift the later values to the wrong fields without an error in many rows. For
// example "1, 1, false, true" after the gear means normal scale and bulk, no vest, with a
// backpack.
struct Look {
  PartyPalette pal;
  Hat hat = Hat::Helmet;
  Gear gear = Gear::Rifle;
  float scale = 1.f;    // height factor (1 = 1.8 m)
  float bulk = 1.f;     // width factor
  bool vest = false;    // armour plates over the torso
  bool pack = false;    // backpack
  bool cape = false;
  bool boxy = false;    // robots: square joints and a metal sheen
  float hunch = 0.f;    // forward lean of the spine, degrees (zombies, crawlers)
  float armReach = 0.f; // arms held forward, degrees (zombies)
};

// Works on its own copy of the palette, so the shared party colours stay as they are and only this
// kind gets the new shirt.
PartyPalette With(PartyPalette p, Color shirt) {
  p.shirt = shirt;
  return p;
}
// Same idea as With, and the two can be nested to change both shirt and skin. A changed skin also
// means that the zombie mouth in HeadModel, which compares skin colours, no longer appears.
PartyPalette WithSkin(PartyPalette p, Color skin) {
  p.skin = skin;
  return p;
}

// The table of humanoid kinds, and the only place that decides whether a type is one: a type
// without a row gives an empty result and gets no model. Values left out of a row keep the
// defaults of Look.
std::optional<Look> LookOf(SpawnItemType t) {
  using T = SpawnItemType;
  const PartyPalette E = palettes::kEnemy, A = palettes::kAlly, Z = palettes::kZombie, M = palettes::kMonster;
  const Color metal{0.62f, 0.64f, 0.68f}, darkMetal{0.36f, 0.38f, 0.42f}, black{0.1f, 0.1f, 0.12f};
  switch (t) {
    case T::EnemySoldier01: return Look{E, Hat::Helmet, Gear::Rifle};
    case T::EnemySoldier02: return Look{E, Hat::Beret, Gear::Rifle};
    case T::EnemySoldier03: return Look{E, Hat::Cap, Gear::Pistol, 1, 1, false, true};
    case T::EnemySoldier04: return Look{E, Hat::Helmet, Gear::Rifle, 1, 1, true};
    case T::EnemySoldier05: return Look{With(E, Shade(E.shirt, 0.7f)), Hat::Bandana, Gear::Rifle, 1, 1, false, true};
    case T::EnemySniper01: return Look{E, Hat::Hood, Gear::Sniper};
    case T::EnemySniper02: return Look{With(E, {0.45f, 0.42f, 0.28f}), Hat::Cap, Gear::Sniper, 1, 1, false, true};
    case T::EnemyGunner01: return Look{E, Hat::Helmet, Gear::MachineGun, 1.03f, 1.15f, true};
    case T::EnemyGunner02: return Look{E, Hat::Bandana, Gear::MachineGun, 1.03f, 1.2f};
    case T::EnemyRocketeer01: return Look{E, Hat::Helmet, Gear::Rocket, 1, 1, false, true};
    case T::EnemyGrenadier01: return Look{E, Hat::Beret, Gear::Grenades, 1, 1.05f, true};
    case T::EnemyShotgunner01: return Look{E, Hat::Cap, Gear::Shotgun, 1, 1.05f};
    case T::EnemyOfficer01: return Look{With(E, {0.45f, 0.12f, 0.12f}), Hat::Police, Gear::Pistol, 1.02f};
    case T::EnemyScout01: return Look{E, Hat::Bandana, Gear::Pistol, 0.95f, 0.9f};
    case T::EnemyBrute01: return Look{E, Hat::Bald, Gear::Claws, 1.25f, 1.5f};
    case T::EnemyBrute02: return Look{E, Hat::Helmet, Gear::MachineGun, 1.3f, 1.55f, true};
    case T::EnemyKnifeman01: return Look{E, Hat::Hood, Gear::Knife, 0.97f, 0.9f};
    case T::EnemyFlamer01: return Look{E, Hat::Visor, Gear::Flamer, 1, 1.1f, true, true};
    // The robot head and the square body are separate settings: Hat::Robot chooses the head, and
    // the last true (boxy) chooses the torso, limb colours and shoulder blocks. A robot row needs
    // both.
    case T::EnemyRobot01: return Look{{darkMetal, darkMetal, black, E.accent, black, metal}, Hat::Robot, Gear::Rifle, 1.05f, 1.1f, false, false, false, true};
    case T::EnemyRobot02: return Look{{E.shirt, darkMetal, black, {1, 0.8f, 0.1f}, black, darkMetal}, Hat::Robot, Gear::MachineGun, 1.3f, 1.4f, true, false, false, true};
    case T::EnemyMutant01: return Look{WithSkin(With(E, {0.5f, 0.15f, 0.3f}), {0.72f, 0.5f, 0.78f}), Hat::Bald, Gear::Claws, 1.15f, 1.3f, false, false, false, false, 15};
    case T::EnemyMutant02: return Look{WithSkin(With(E, {0.3f, 0.12f, 0.1f}), {0.85f, 0.45f, 0.35f}), Hat::Horns, Gear::Claws, 1.35f, 1.45f, false, false, false, false, 20};
    case T::EnemyAlien01: return Look{WithSkin(With(E, {0.35f, 0.3f, 0.5f}), {0.55f, 0.85f, 0.45f}), Hat::Alien, Gear::Pistol, 0.85f, 0.85f};
    case T::EnemyAlien02: return Look{WithSkin(With(E, {0.2f, 0.5f, 0.5f}), {0.6f, 0.62f, 0.72f}), Hat::Alien, Gear::Rifle, 1.1f, 0.85f};
    case T::EnemySkeleton01: return Look{{{0.9f, 0.88f, 0.8f}, {0.9f, 0.88f, 0.8f}, {0.8f, 0.78f, 0.7f}, E.accent, black, {0.92f, 0.9f, 0.82f}}, Hat::Skull, Gear::Sword, 1, 0.7f};
    case T::EnemySkeleton02: return Look{{E.shirt, {0.9f, 0.88f, 0.8f}, {0.8f, 0.78f, 0.7f}, E.accent, black, {0.92f, 0.9f, 0.82f}}, Hat::Skull, Gear::Rifle, 1, 0.75f, true};
    case T::EnemyKnight01: return Look{{metal, darkMetal, darkMetal, E.shirt, metal, metal}, Hat::KnightHelm, Gear::Sword, 1.05f, 1.15f, true};
    case T::EnemyNinja01: return Look{{black, black, black, E.shirt, black, E.skin}, Hat::Hood, Gear::Sword, 0.98f, 0.9f};
    case T::EnemyPirate01: return Look{With(E, {0.9f, 0.88f, 0.82f}), Hat::Bandana, Gear::Sword};
    case T::EnemyCowboy01: return Look{With(E, {0.62f, 0.38f, 0.22f}), Hat::Cowboy, Gear::Pistol};
    // The tallest of the table: a scale of 1.65 gives 1.8 * 1.65 = 2.97 m.
    case T::EnemyGiant01: return Look{E, Hat::Bald, Gear::Claws, 1.65f, 1.6f};

    case T::AllySoldier01: return Look{A, Hat::Helmet, Gear::Rifle};
    case T::AllySoldier02: return Look{A, Hat::Beret, Gear::Rifle};
    case T::AllySoldier03: return Look{A, Hat::Cap, Gear::Pistol, 1, 1, false, true};
    case T::AllySoldier04: return Look{A, Hat::Helmet, Gear::Rifle, 1, 1, true};
    case T::AllySoldier05: return Look{With(A, Shade(A.shirt, 0.7f)), Hat::Bandana, Gear::Rifle, 1, 1, false, true};
    case T::AllySniper01: return Look{A, Hat::Hood, Gear::Sniper};
    case T::AllySniper02: return Look{With(A, {0.35f, 0.45f, 0.35f}), Hat::Cap, Gear::Sniper, 1, 1, false, true};
    case T::AllyGunner01: return Look{A, Hat::Helmet, Gear::MachineGun, 1.03f, 1.15f, true};
    case T::AllyGunner02: return Look{A, Hat::Bandana, Gear::MachineGun, 1.03f, 1.2f};
    case T::AllyMedic01: return Look{With(A, {0.92f, 0.93f, 0.95f}), Hat::Cap, Gear::Medkit, 1, 1, false, true};
    case T::AllyEngineer01: return Look{With(A, {0.95f, 0.62f, 0.15f}), Hat::Helmet, Gear::Wrench, 1, 1.05f, false, true};
    case T::AllyRocketeer01: return Look{A, Hat::Helmet, Gear::Rocket, 1, 1, false, true};
    case T::AllyGrenadier01: return Look{A, Hat::Beret, Gear::Grenades, 1, 1.05f, true};
    case T::AllyShotgunner01: return Look{A, Hat::Cap, Gear::Shotgun, 1, 1.05f};
    case T::AllyOfficer01: return Look{With(A, {0.12f, 0.18f, 0.35f}), Hat::Police, Gear::Pistol, 1.02f};
    case T::AllyScout01: return Look{A, Hat::Bandana, Gear::Pistol, 0.95f, 0.9f};
    case T::AllyHeavy01: return Look{A, Hat::Helmet, Gear::MachineGun, 1.2f, 1.45f, true};
    // A shield bearer has nothing in the right hand, so Held adds no shape and the right forearm
    // keeps its resting angle.
    case T::AllyHeavy02: return Look{A, Hat::Visor, Gear::Shield, 1.2f, 1.45f, true};
    case T::AllyKnight01: return Look{{metal, darkMetal, darkMetal, A.shirt, metal, metal}, Hat::KnightHelm, Gear::Sword, 1.05f, 1.15f, true, false, true};
    case T::AllyRobot01: return Look{{metal, darkMetal, black, A.accent, black, metal}, Hat::Robot, Gear::Rifle, 1.05f, 1.1f, false, false, false, true};
    case T::AllyRobot02: return Look{{A.shirt, metal, black, {0.3f, 0.95f, 1}, black, metal}, Hat::Robot, Gear::MachineGun, 1.3f, 1.4f, true, false, false, true};
    case T::AllyPolice01: return Look{With(A, {0.15f, 0.22f, 0.45f}), Hat::Police, Gear::Pistol, 1, 1, true};
    case T::AllyNinja01: return Look{{{0.1f, 0.14f, 0.3f}, {0.1f, 0.14f, 0.3f}, black, A.accent, black, A.skin}, Hat::Hood, Gear::Sword, 0.98f, 0.9f};
    case T::AllyPirate01: return Look{With(A, {0.9f, 0.88f, 0.82f}), Hat::Bandana, Gear::Sword, 1, 1, false, false, false, false};
    case T::AllyAstronaut01: return Look{{{0.95f, 0.95f, 0.97f}, {0.9f, 0.9f, 0.92f}, {0.6f, 0.6f, 0.65f}, A.accent, {0.8f, 0.8f, 0.85f}, A.skin}, Hat::Visor, Gear::Pistol, 1.02f, 1.2f, false, true};
    case T::AllyFirefighter01: return Look{With(A, {0.85f, 0.62f, 0.12f}), Hat::FireHat, Gear::Hose, 1, 1.1f, false, true};
    case T::AllySwat01: return Look{{black, black, black, A.accent, black, A.skin}, Hat::Helmet, Gear::Rifle, 1, 1.1f, true};
    case T::AllyH1: return Look{With(A, {0.85f, 0.18f, 0.2f}), Hat::None, Gear::None, 1.05f, 1.15f, false, false, true};
    case T::AllyH2: return Look{With(A, {0.15f, 0.55f, 0.3f}), Hat::Hood, Gear::Shield, 1.05f, 1.1f, false, false, true};
    case T::AllyH3: return Look{With(A, {0.55f, 0.25f, 0.7f}), Hat::Crown, Gear::Sword, 1.05f, 1.05f, false, false, true};
    case T::AllyH4: return Look{With(A, {0.95f, 0.75f, 0.15f}), Hat::Visor, Gear::Pistol, 1.05f, 1.1f, true, false, true};
    case T::AllyH5: return Look{With(A, {0.12f, 0.12f, 0.14f}), Hat::Hood, Gear::None, 1.05f, 1.1f, false, false, true};

    // The last two numbers are hunch and armReach, here a lean of 12 degrees and arms raised by
    // 80. They come after the four flags, which therefore have to be written out even though all
    // are false.
    case T::ZombieWalker01: return Look{Z, Hat::Bald, Gear::None, 1, 1, false, false, false, false, 12, 80};
    case T::ZombieWalker02: return Look{With(Z, {0.55f, 0.5f, 0.62f}), Hat::Cap, Gear::None, 1, 1, false, false, false, false, 12, 80};
    case T::ZombieRunner01: return Look{With(Z, {0.7f, 0.25f, 0.2f}), Hat::Bald, Gear::None, 0.97f, 0.9f, false, false, false, false, 25, 60};
    // Has claws and also an arm reach. The reach wins in BuildHumanoidModel, so both whole arms
    // are raised by 40 degrees and the right forearm is not bent.
    case T::ZombieBrute01: return Look{With(Z, {0.3f, 0.3f, 0.25f}), Hat::Bald, Gear::Claws, 1.3f, 1.6f, false, false, false, false, 18, 40};
    case T::ZombieCrawler01: return Look{Z, Hat::Bald, Gear::None, 0.75f, 0.95f, false, false, false, false, 55, 90};

    case T::MonsterStalker: return Look{M, Hat::Horns, Gear::Claws, 1.45f, 0.75f, false, false, false, false, 10, 20};
    case T::MonsterBrute: return Look{WithSkin(With(M, {0.35f, 0.1f, 0.12f}), {0.4f, 0.14f, 0.16f}), Hat::Horns, Gear::Claws, 1.4f, 1.75f, false, false, false, false, 20, 30};
    default: return std::nullopt;
  }
}

// Null means that the rig has no bone of this name. BuildHumanoidModel uses the result unchecked,
// so it calls this only after building the rig.
eng::GameObject* Bone(eng::GameObject& root, std::string_view name) {
  eng::Transform* t = root.transform().Find(std::string(name));
  return t ? t->gameObject() : nullptr;
}

// Adds the hat in the head bone's frame. P scales places and sizes together, but the plain numbers
// given to Cyl and Cone do not pass through it and need their own "* s"; without it they would
// keep the same size on large and small kinds.
void Headgear(ModelKit& k, const Look& l, float s) {
  const Color hatC = l.pal.gear, acc = l.pal.accent;
  auto P = [s](float x, float y, float z) { return Vec3(x, y, z) * s; };
  switch (l.hat) {
    // None and Bald leave the plain head bare, and the other three have their complete head from
    // HeadModel.
    case Hat::None: case Hat::Bald: case Hat::Skull: case Hat::Alien: case Hat::Robot: break;
    case Hat::Helmet:
      k.Ball(P(0, 0.2f, 0), P(0.31f, 0.22f, 0.32f), Shade(hatC, 1.2f));
      k.Box(P(0, 0.17f, 0.02f), P(0.32f, 0.03f, 0.32f), Shade(hatC, 1.1f));
      break;
    case Hat::Beret: k.Ball(P(0.03f, 0.25f, 0), P(0.28f, 0.08f, 0.28f), acc, {0, 0, -10}); break;
    case Hat::Cap:
      k.Box(P(0, 0.25f, 0), P(0.26f, 0.06f, 0.26f), hatC);
      k.Box(P(0, 0.23f, 0.16f), P(0.22f, 0.02f, 0.12f), hatC);
      break;
    case Hat::Hood:
      // The hood's front, at z 0.125, covers the head box, whose front is at 0.12. The
      // skin-coloured strip after it reaches to 0.145 and so stays visible as the face.
      k.Box(P(0, 0.13f, -0.02f), P(0.29f, 0.31f, 0.29f), Shade(l.pal.shirt, 0.85f));
      k.Box(P(0, 0.12f, 0.13f), P(0.2f, 0.08f, 0.03f), l.pal.skin);
      break;
    case Hat::Bandana: k.Box(P(0, 0.22f, 0), P(0.27f, 0.07f, 0.27f), acc); break;
    case Hat::Cowboy:
      k.Cyl(P(0, 0.24f, 0), 0.5f * s, 0.03f * s, {0.45f, 0.3f, 0.18f});
      k.Cyl(P(0, 0.31f, 0), 0.24f * s, 0.14f * s, {0.45f, 0.3f, 0.18f});
      break;
    case Hat::KnightHelm:
      k.Box(P(0, 0.13f, 0), P(0.3f, 0.32f, 0.3f), hatC);
      // The slit is centred 0.001 in front of the helmet's face at z 0.15, so its outer half shows
      // instead of being buried in the metal.
      k.Box(P(0, 0.15f, 0.151f), P(0.2f, 0.03f, 0.01f), {0.1f, 0.1f, 0.1f});
      k.Box(P(0, 0.33f, -0.02f), P(0.04f, 0.1f, 0.22f), acc);
      break;
    case Hat::Visor:
      k.Ball(P(0, 0.13f, 0), P(0.38f, 0.38f, 0.38f), Shade(hatC, 1.15f));
      k.Box(P(0, 0.13f, 0.15f), P(0.26f, 0.14f, 0.1f), {0.25f, 0.45f, 0.6f});
      break;
    case Hat::FireHat:
      k.Ball(P(0, 0.22f, 0), P(0.3f, 0.2f, 0.3f), {0.85f, 0.15f, 0.1f});
      k.Box(P(0, 0.16f, -0.08f), P(0.36f, 0.03f, 0.3f), {0.85f, 0.15f, 0.1f});
      break;
    case Hat::Police:
      k.Cyl(P(0, 0.27f, 0), 0.3f * s, 0.08f * s, hatC);
      k.Box(P(0, 0.23f, 0.14f), P(0.22f, 0.02f, 0.1f), {0.1f, 0.1f, 0.1f});
      k.Box(P(0, 0.28f, 0.15f), P(0.05f, 0.05f, 0.01f), {0.95f, 0.8f, 0.2f});
      break;
    case Hat::Crown:
      k.Cyl(P(0, 0.29f, 0), 0.22f * s, 0.08f * s, {0.98f, 0.8f, 0.2f});
      // Places one point in each quarter: i % 2 picks the side in x, and i < 2 picks front or
      // back, giving (-,+), (+,+), (-,-) and (+,-).
      for (int i = 0; i < 4; ++i)
        k.Cone(P(0.08f * (i % 2 ? 1 : -1), 0.36f, 0.08f * (i < 2 ? 1 : -1)), 0.06f * s, 0.07f * s, {0.98f, 0.8f, 0.2f});
      break;
    case Hat::Horns:
      // Opposite signs make the horns lean outwards, each towards its own side.
      k.Cone(P(-0.1f, 0.3f, 0), 0.07f * s, 0.2f * s, {0.9f, 0.85f, 0.75f}, {0, 0, 25});
      k.Cone(P(0.1f, 0.3f, 0), 0.07f * s, 0.2f * s, {0.9f, 0.85f, 0.75f}, {0, 0, -25});
      break;
  }
}

// Adds the neck first, so every kind has one. Alien, robot and skull then add their own head and
// return; only the others reach the box head with its eyes, mouth and mask.
void HeadModel(ModelKit& k, const Look& l, float s) {
  auto P = [s](float x, float y, float z) { return Vec3(x, y, z) * s; };
  const Color eye = l.hat == Hat::Robot ? l.pal.accent : Color{0.08f, 0.08f, 0.1f};
  k.Box(P(0, -0.02f, 0), P(0.1f, 0.06f, 0.1f), l.pal.skin);  // neck
  if (l.hat == Hat::Alien) {
    k.Ball(P(0, 0.18f, 0), P(0.3f, 0.4f, 0.3f), l.pal.skin);
    k.Ball(P(-0.06f, 0.17f, 0.12f), P(0.09f, 0.12f, 0.06f), {0.05f, 0.05f, 0.05f}, {0, 0, 20});
    k.Ball(P(0.06f, 0.17f, 0.12f), P(0.09f, 0.12f, 0.06f), {0.05f, 0.05f, 0.05f}, {0, 0, -20});
    return;
  }
  if (l.hat == Hat::Robot) {
    k.Box(P(0, 0.12f, 0), P(0.26f, 0.24f, 0.26f), l.pal.skin);
    k.Box(P(0, 0.14f, 0.13f), P(0.2f, 0.05f, 0.02f), eye);
    k.Cyl(P(0.06f, 0.3f, 0), 0.02f * s, 0.12f * s, l.pal.gear);
    return;
  }
  if (l.hat == Hat::Skull) {
    k.Ball(P(0, 0.14f, 0), P(0.25f, 0.26f, 0.26f), l.pal.skin);
    k.Box(P(-0.055f, 0.14f, 0.115f), P(0.06f, 0.06f, 0.03f), {0.05f, 0.05f, 0.05f});
    k.Box(P(0.055f, 0.14f, 0.115f), P(0.06f, 0.06f, 0.03f), {0.05f, 0.05f, 0.05f});
    k.Box(P(0, 0.04f, 0.08f), P(0.14f, 0.05f, 0.08f), Shade(l.pal.skin, 0.85f));
    return;
  }
  k.Box(P(0, 0.13f, 0), P(0.24f, 0.26f, 0.24f), l.pal.skin);
  // Face details are thin plates at z 0.121 on a head whose front is at 0.12, so they stand out by
  // about 0.006. A deeper head box would swallow them.
  k.Box(P(-0.05f, 0.15f, 0.121f), P(0.04f, 0.04f, 0.01f), eye);
  k.Box(P(0.05f, 0.15f, 0.121f), P(0.04f, 0.04f, 0.01f), eye);
  // Tests for the exact palette colour. Zombies made through With keep that skin and get the
  // mouth, while kinds given another skin by WithSkin do not.
  if (l.pal.skin == palettes::kZombie.skin)
    k.Box(P(0, 0.06f, 0.121f), P(0.1f, 0.03f, 0.01f), {0.35f, 0.05f, 0.05f});  // gaping mouth
  // Gives dark-shirted hooded kinds a mask in the shirt's colour. Only the red part is tested, so
  // a black shirt (0.1) passes, and so does AllyH2's green one with its red of 0.15.
  if (l.hat == Hat::Hood && l.pal.shirt.r < 0.2f) k.Box(P(0, 0.07f, 0.125f), P(0.24f, 0.1f, 0.01f), l.pal.shirt);
}

// The weapon or tool the kind carries, in the right forearm's frame (hand at y = -0.3).
void Held(ModelKit& k, const Look& l, float s) {
  // Scales by height only, unlike P in Torso, so a broad kind does not get a broader weapon.
  auto P = [s](float x, float y, float z) { return Vec3(x, y, z) * s; };
  const Color gun{0.16f, 0.16f, 0.18f}, wood{0.5f, 0.33f, 0.18f}, steel{0.75f, 0.77f, 0.8f};
  switch (l.gear) {
    case Gear::None: break;
    case Gear::Rifle:
      k.Box(P(0, -0.3f, 0.15f), P(0.05f, 0.09f, 0.62f), gun);
      k.Box(P(0, -0.38f, 0.1f), P(0.04f, 0.12f, 0.05f), gun);
      break;
    case Gear::Sniper:
      k.Box(P(0, -0.3f, 0.25f), P(0.05f, 0.08f, 0.95f), wood);
      // Cylinders stand along y unless turned, so the 90 degrees about x lay the scope along the
      // weapon. The other barrels and tubes here are turned the same way.
      k.Cyl(P(0, -0.23f, 0.2f), 0.05f * s, 0.22f * s, gun, {90, 0, 0});
      break;
    case Gear::MachineGun:
      k.Box(P(0, -0.3f, 0.2f), P(0.09f, 0.14f, 0.75f), gun);
      k.Box(P(0, -0.4f, 0.1f), P(0.1f, 0.1f, 0.14f), {0.4f, 0.38f, 0.2f});
      break;
    case Gear::Rocket:
      k.Cyl(P(0, -0.28f, 0.1f), 0.13f * s, 0.95f * s, {0.3f, 0.38f, 0.25f}, {90, 0, 0});
      k.Cone(P(0, -0.28f, 0.65f), 0.11f * s, 0.16f * s, {0.8f, 0.3f, 0.2f}, {90, 0, 0});
      break;
    case Gear::Grenades:
      k.Ball(P(0, -0.33f, 0.03f), P(0.09f, 0.11f, 0.09f), {0.3f, 0.4f, 0.22f});
      break;
    case Gear::Shotgun:
      k.Box(P(0, -0.3f, 0.15f), P(0.06f, 0.08f, 0.6f), wood);
      k.Cyl(P(0, -0.27f, 0.3f), 0.04f * s, 0.45f * s, gun, {90, 0, 0});
      break;
    case Gear::Pistol:
      k.Box(P(0, -0.32f, 0.08f), P(0.04f, 0.06f, 0.18f), gun);
      break;
    case Gear::Knife:
      k.Box(P(0, -0.32f, 0.12f), P(0.02f, 0.05f, 0.26f), steel);
      break;
    case Gear::Flamer:
      k.Box(P(0, -0.3f, 0.2f), P(0.07f, 0.09f, 0.55f), gun);
      k.Cyl(P(0, -0.3f, 0.5f), 0.06f * s, 0.1f * s, {0.9f, 0.45f, 0.1f}, {90, 0, 0});
      break;
    case Gear::Sword:
      // The blade, 0.8 long around z 0.45, begins at 0.05, in the middle of the guard that
      // follows; the two positions belong together.
      k.Box(P(0, -0.32f, 0.45f), P(0.03f, 0.07f, 0.8f), steel);
      k.Box(P(0, -0.32f, 0.05f), P(0.05f, 0.18f, 0.04f), {0.7f, 0.55f, 0.2f});
      break;
    case Gear::Claws:
      // Three claws side by side at x -0.03, 0 and 0.03, turned by 180 degrees so that the tips
      // point down past the hand.
      for (int i = -1; i <= 1; ++i)
        k.Cone(P(0.03f * i, -0.42f, 0.02f), 0.03f * s, 0.14f * s, {0.9f, 0.88f, 0.8f}, {180, 0, 0});
      break;
    case Gear::Wrench:
      k.Box(P(0, -0.32f, 0.18f), P(0.03f, 0.05f, 0.34f), steel);
      k.Box(P(0, -0.32f, 0.36f), P(0.04f, 0.13f, 0.05f), steel);
      break;
    case Gear::Medkit:
      k.Box(P(0, -0.36f, 0.06f), P(0.12f, 0.16f, 0.22f), {0.95f, 0.95f, 0.95f});
      // Two crossed strips form the red cross. The case is 0.12 wide, so its side is at x 0.06,
      // and a centre of 0.061 lets the strips show on that one side.
      k.Box(P(0.061f, -0.36f, 0.06f), P(0.01f, 0.04f, 0.14f), {0.85f, 0.1f, 0.1f});
      k.Box(P(0.061f, -0.36f, 0.06f), P(0.01f, 0.12f, 0.04f), {0.85f, 0.1f, 0.1f});
      break;
    case Gear::Hose:
      k.Box(P(0, -0.3f, 0.18f), P(0.06f, 0.06f, 0.4f), {0.85f, 0.15f, 0.1f});
      k.Cyl(P(0, -0.3f, 0.42f), 0.06f * s, 0.1f * s, steel, {90, 0, 0});
      break;
    case Gear::Shield: break;  // carried on the left arm
  }
}

// P widens x and z by the bulk b before the scale, while y takes only the scale. For EnemyBrute01
// (scale 1.25, bulk 1.5) the 0.4 wide and 0.52 high chest becomes 0.75 wide and 0.65 high.
// Cylinder thicknesses take only s and so do not grow with bulk.
void Torso(ModelKit& k, const Look& l, float s, float b) {
  auto P = [s, b](float x, float y, float z) { return Vec3(x * b, y, z * b) * s; };
  const float w = 0.4f, d = 0.24f;
  if (l.boxy) {
    k.Box(P(0, 0.28f, 0), P(w, 0.5f, d), l.pal.shirt);
    k.Box(P(0, 0.32f, 0.125f), P(0.16f, 0.14f, 0.01f), l.pal.accent);
  } else {
    k.Box(P(0, 0.28f, 0), P(w, 0.52f, d), l.pal.shirt);
    k.Box(P(0, 0.03f, 0), P(w + 0.01f, 0.05f, d + 0.01f), Shade(l.pal.pants, 0.7f));  // belt
  }
  if (l.vest) {
    // A box slightly larger than the chest, so it encloses it: its front is at z 0.155 against the
    // chest's 0.12. The two pouches reach to 0.17 and stay visible on it.
    k.Box(P(0, 0.33f, 0.01f), P(w + 0.04f, 0.38f, d + 0.05f), Shade(l.pal.gear, 1.1f));
    k.Box(P(-0.1f, 0.25f, 0.15f), P(0.1f, 0.1f, 0.04f), Shade(l.pal.gear, 0.8f));
    k.Box(P(0.1f, 0.25f, 0.15f), P(0.1f, 0.1f, 0.04f), Shade(l.pal.gear, 0.8f));
  }
  if (l.pack) k.Box(P(0, 0.32f, -0.18f), P(0.3f, 0.36f, 0.14f), l.gear == Gear::Medkit ? Color{0.95f, 0.95f, 0.95f} : Shade(l.pal.gear, 1.2f));
  if (l.gear == Gear::Flamer) {
    k.Cyl(P(-0.08f, 0.3f, -0.2f), 0.12f * s, 0.42f * s, {0.85f, 0.3f, 0.1f});
    k.Cyl(P(0.08f, 0.3f, -0.2f), 0.12f * s, 0.42f * s, {0.85f, 0.3f, 0.1f});
  }
  if (l.gear == Gear::Grenades)
    for (int i = -1; i <= 1; ++i) k.Ball(P(0.1f * i, 0.04f, 0.14f), P(0.07f, 0.08f, 0.07f), {0.3f, 0.4f, 0.22f});
  if (l.gear == Gear::Sniper || l.gear == Gear::Rocket)
    k.Box(P(0, 0.3f, -0.13f), P(0.06f, 0.5f, 0.04f), Shade(l.pal.gear, 0.8f), {0, 0, 35});  // sling
  // Kinds that keep the ally accent get a cape in a darker tone of their own shirt, so capes
  // differ between them. A look with a different accent shows that accent on its cape.
  if (l.cape) k.Box(P(0, 0.15f, -0.16f), P(w + 0.04f, 0.85f, 0.03f), l.pal.accent == palettes::kAlly.accent ? Shade(l.pal.shirt, 0.7f) : l.pal.accent, {-8, 0, 0});
  if (l.hat == Hat::Skull)  // ribs
    for (int i = 0; i < 3; ++i) k.Box(P(0, 0.2f + 0.1f * i, 0.121f), P(0.3f, 0.03f, 0.01f), Shade(l.pal.skin, 0.75f));
}

}  // namespace

// Returns the figure's height, or nothing for a type without a look. That test comes before the
// rig is made, so root stays unchanged for other types.
std::optional<float> BuildHumanoidModel(eng::GameObject& root, SpawnItemType type) {
  const std::optional<Look> lookOpt = LookOf(type);
  if (!lookOpt) return std::nullopt;
  const Look& l = *lookOpt;
  const float s = l.scale, b = l.bulk;

  eng::GameObject* hips = eng::BuildHumanoidRig(root);
  // Stretch the rest placement to the kind's proportions; clips move bones relative to it.
  std::vector<eng::Transform*> stack{&hips->transform()};
  // Visits every bone from the hips down; the order does not matter, because each bone's local
  // offset is changed exactly once and independently. Only positions are scaled, never the
  // transforms' scale, so factors do not multiply along a chain. With scale 1.25 and bulk 1.5, an
  // x offset of 0.1 becomes 0.1875 and a y offset of 0.1 becomes 0.125. It runs before the shapes
  // are attached, since those are already built at their final size.
  while (!stack.empty()) {
    eng::Transform* t = stack.back();
    stack.pop_back();
    const Vec3 p = t->LocalPosition();
    t->SetLocalPosition(Vec3(p.x * s * b, p.y * s, p.z * s));
    for (eng::Transform* c : t->Children()) stack.push_back(c);
  }
  if (l.hunch > 0) Bone(root, eng::rig::kSpine)->transform().SetLocalRotation(eng::QuatFromEuler({l.hunch, 0, 0}));
  // A hanging arm swings forward with a negative angle about x, whereas the spine leans forward
  // with a positive one. This pose is tested first, so a kind with arm reach never gets the bent
  // forearm of the armed kinds.
  if (l.armReach > 0) {
    Bone(root, eng::rig::kArmL)->transform().SetLocalRotation(eng::QuatFromEuler({-l.armReach, 0, 0}));
    Bone(root, eng::rig::kArmR)->transform().SetLocalRotation(eng::QuatFromEuler({-l.armReach, 0, 0}));
  } else if (l.gear != Gear::None && l.gear != Gear::Shield) {
    // Armed kinds hold their weapon forward at the hip.
    Bone(root, eng::rig::kForearmR)->transform().SetLocalRotation(eng::QuatFromEuler({-70, 0, 0}));
  }

  auto P = [s, b](float x, float y, float z) { return Vec3(x * b, y, z * b) * s; };
  // The same formula as P, kept under its own name so that calls show which argument is a place
  // and which is a size.
  auto S = [s, b](float x, float y, float z) { return Vec3(x * b, y, z * b) * s; };
  // Square robots take the gear colour on the arms and the shirt colour on the hands; all others
  // wear sleeves and show skin.
  const Color limb = l.boxy ? l.pal.gear : l.pal.shirt;
  {
    ModelKit k;
    k.Box(P(0, -0.02f, 0), S(0.36f, 0.2f, 0.22f), l.pal.pants);
    k.AttachTo(*hips);
  }
  {
    ModelKit k;
    Torso(k, l, s, b);
    k.AttachTo(*Bone(root, eng::rig::kSpine));
  }
  {
    ModelKit k;
    // The head ignores bulk, so broad kinds do not get flattened faces, but above 1.3 it grows by
    // a tenth. The limit itself is excluded: EnemyMutant01, with exactly 1.3, keeps the normal
    // head. Head and headgear must be given the same factor, or the hat no longer fits.
    HeadModel(k, l, s * (b > 1.3f ? 1.1f : 1.f));
    Headgear(k, l, s * (b > 1.3f ? 1.1f : 1.f));
    k.AttachTo(*Bone(root, eng::rig::kHead));
  }
  // One pass per side, left first. Each limb part has its own kit because it hangs on its own
  // bone, so elbows and knees can bend.
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    {
      ModelKit k;
      k.Box(P(0, -0.14f, 0), S(0.12f, 0.32f, 0.12f), limb);
      if (l.vest || l.boxy) k.Box(P(0, -0.02f, 0), S(0.15f, 0.1f, 0.15f), Shade(l.pal.gear, 1.2f));
      k.AttachTo(*Bone(root, left ? eng::rig::kArmL : eng::rig::kArmR));
    }
    {
      ModelKit k;
      k.Box(P(0, -0.13f, 0), S(0.1f, 0.28f, 0.1f), l.boxy ? l.pal.gear : Shade(limb, 0.92f));
      // The hand overlaps the forearm's end: the forearm reaches down to -0.27 and the hand starts
      // at -0.255, which leaves no gap at the wrist.
      k.Box(P(0, -0.3f, 0), S(0.09f, 0.09f, 0.09f), l.boxy ? l.pal.shirt : l.pal.skin);
      // Held is laid out for the right forearm and is called only on that side. It gets the scale
      // but not the bulk.
      if (!left) Held(k, l, s);
      if (left && l.gear == Gear::Shield)
        k.Box(P(-0.08f, -0.18f, 0.05f), S(0.04f, 0.55f, 0.4f), l.pal.accent);
      k.AttachTo(*Bone(root, left ? eng::rig::kForearmL : eng::rig::kForearmR));
    }
    {
      ModelKit k;
      k.Box(P(0, -0.22f, 0), S(0.15f, 0.46f, 0.16f), l.pal.pants);
      k.AttachTo(*Bone(root, left ? eng::rig::kLegL : eng::rig::kLegR));
    }
    {
      ModelKit k;
      k.Box(P(0, -0.2f, 0), S(0.13f, 0.4f, 0.14f), Shade(l.pal.pants, 0.9f));
      // Moved 0.03 forward and made deeper than the shin, so the toe stands out in front (z 0.14)
      // while the heel stays nearly level with the leg.
      k.Box(P(0, -0.41f, 0.03f), S(0.15f, 0.09f, 0.22f), l.pal.boots);
      k.AttachTo(*Bone(root, left ? eng::rig::kShinL : eng::rig::kShinR));
    }
  }
  // The nominal height, from scale alone. Hats, horns and the lean are not counted:
  // ZombieCrawler01 reports 1.8 * 0.75 = 1.35 although its spine is bent by 55 degrees.
  return 1.8f * s;
}
