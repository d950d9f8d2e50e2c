/*
 * Builds animal and creature models out of simple coloured shapes. BuildCreatureModel picks a
 * builder by type; the builder first creates the bones, then moves them to the animal's
 * proportions, then fills one ModelKit per bone and attaches it, so each group of shapes follows
 * its bone. The bones have to exist before any part is attached, because the builders use the
 * looked-up bones directly. Living and zombie animals share a builder, and a flag changes the
 * colours and adds wounds. The returned sizes are written by hand, so a change of shape needs a
 * matching change there.
 */
#include "sandbox/models/CreatureModels.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"

#include "engine/anim/Rigs.h"
#include "sandbox/models/ModelKit.h"
#include "sandbox/models/Palettes.h"

using eng::Color;
using eng::Vec3;

namespace {

// Gives null when root has no object of that name. The callers dereference the result without a
// test, so they may only ask for bones that the rig built just before contains.
eng::GameObject* Bone(eng::GameObject& root, std::string_view name) {
  eng::Transform* t = root.transform().Find(std::string(name));
  return t ? t->gameObject() : nullptr;
}

// Zombie animals: rotten green over the living colour, with open red wounds.
Color Rot(Color c, bool zombie) { return zombie ? Mix(c, palettes::kZombie.skin, 0.6f) : c; }

// Proportions that a builder shares with Legs. The builders fill it by position, so the order of
// the fields must stay in step with the initialisers, for example the pig's 0.55, 0.4, 0.13 are
// bodyY, legLen and legW.
struct Quad {
  Color body, belly, hoof;
  float bodyY, legLen, legW;
  Vec3 bodySize;
  Vec3 neckPos;      // Neck bone, relative to Body
  Vec3 headPos;      // Head bone, relative to Neck
  Vec3 legSpread;    // x, z of the leg roots
};

// Makes four straight legs hanging down from their bones. The order of the names carries meaning:
// the first two are front legs and the even ones are left legs, so reordering them would swap
// sides. The scale factors change both length and thickness of a pair.
void Legs(eng::GameObject& root, const Quad& q, float backScale = 1.f, float frontScale = 1.f) {
  const std::string_view names[4] = {eng::rig::kLegFL, eng::rig::kLegFR, eng::rig::kLegBL, eng::rig::kLegBR};
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* leg = Bone(root, names[i]);
    const bool front = i < 2, left = i % 2 == 0;
    leg->transform().SetLocalPosition({left ? -q.legSpread.x : q.legSpread.x, -0.05f, front ? q.legSpread.z : -q.legSpread.z});
    const float len = q.legLen * (front ? frontScale : backScale), w = q.legW * (front ? frontScale : backScale);
    ModelKit k;
    k.Box({0, -len * 0.5f, 0}, {w, len, w}, q.body);
    // The hoof ends flush with the leg: for a length of 0.4 the leg box runs from 0 to -0.4, and
    // the hoof, centred at -0.36 and 0.08 high, runs from -0.32 to -0.4.
    k.Box({0, -len + 0.04f, 0.01f}, {w * 1.1f, 0.08f, w * 1.2f}, q.hoof);
    k.AttachTo(*leg);
  }
}

Vec3 Pig(eng::GameObject& root, bool zombie) {
  eng::BuildQuadrupedRig(root);
  // Belly, hoof, snout and ears are shades of this colour, so the zombie tint reaches them without
  // a test of their own.
  const Color pink = Rot({0.95f, 0.66f, 0.68f}, zombie);
  Quad q{pink, Shade(pink, 1.05f), Shade(pink, 0.6f), 0.55f, 0.4f, 0.13f, {0.55f, 0.5f, 0.95f}, {0, 0.05f, 0.45f}, {0, 0.02f, 0.08f}, {0.16f, 0.3f, 0}};
  eng::GameObject* body = Bone(root, eng::rig::kBody);
  body->transform().SetLocalPosition({0, q.bodyY, 0});
  Bone(root, eng::rig::kNeck)->transform().SetLocalPosition(q.neckPos);
  Bone(root, eng::rig::kHead)->transform().SetLocalPosition(q.headPos);
  Bone(root, eng::rig::kTail)->transform().SetLocalPosition({0, 0.12f, -0.48f});
  {
    ModelKit k;
    k.Ball({0, 0.05f, 0}, q.bodySize, pink);
    if (zombie) {
      k.Box({0.26f, 0.1f, 0.1f}, {0.04f, 0.16f, 0.22f}, palettes::kZombie.accent);
      k.Box({-0.2f, 0.25f, -0.2f}, {0.14f, 0.04f, 0.2f}, palettes::kZombie.accent);
    }
    k.AttachTo(*body);
  }
  {
    ModelKit k;
    k.Box({0, 0.02f, 0.05f}, {0.36f, 0.34f, 0.32f}, pink);
    k.Cyl({0, -0.02f, 0.24f}, 0.16f, 0.1f, Shade(pink, 0.85f), {90, 0, 0});
    // The nostrils sit on the snout's front: the snout is 0.1 long around z 0.24 and so ends at
    // 0.29, where these 0.01 deep boxes begin.
    k.Box({-0.04f, -0.02f, 0.295f}, {0.03f, 0.04f, 0.01f}, {0.4f, 0.2f, 0.2f});
    k.Box({0.04f, -0.02f, 0.295f}, {0.03f, 0.04f, 0.01f}, {0.4f, 0.2f, 0.2f});
    const Color eye = zombie ? Color{0.85f, 0.9f, 0.3f} : Color{0.05f, 0.05f, 0.05f};
    k.Box({-0.09f, 0.08f, 0.215f}, {0.05f, 0.05f, 0.01f}, eye);
    k.Box({0.09f, 0.08f, 0.215f}, {0.05f, 0.05f, 0.01f}, eye);
    k.Cone({-0.12f, 0.2f, 0.0f}, 0.1f, 0.12f, Shade(pink, 0.9f), {-20, 0, 20});
    k.Cone({0.12f, 0.2f, 0.0f}, 0.1f, 0.12f, Shade(pink, 0.9f), {-20, 0, -20});
    k.AttachTo(*Bone(root, eng::rig::kHead));
  }
  {
    ModelKit k;
    k.Cyl({0, 0.02f, -0.04f}, 0.04f, 0.14f, pink, {-40, 0, 0});
    k.AttachTo(*Bone(root, eng::rig::kTail));
  }
  Legs(root, q);
  return {0.6f, 0.95f, 1.25f};
}

// Works like Pig, with the neck as an extra attached part. The hoof colour is a fixed value, so
// unlike coat and spots it stays the same on the zombie.
Vec3 Giraffe(eng::GameObject& root, bool zombie) {
  eng::BuildQuadrupedRig(root);
  const Color coat = Rot({0.93f, 0.72f, 0.32f}, zombie), spot = Rot({0.55f, 0.32f, 0.15f}, zombie);
  Quad q{coat, coat, {0.25f, 0.18f, 0.12f}, 2.0f, 1.75f, 0.16f, {0.8f, 0.8f, 1.6f}, {0, 0.3f, 0.65f}, {0, 1.7f, 0.55f}, {0.25f, 0.55f, 0}};
  eng::GameObject* body = Bone(root, eng::rig::kBody);
  body->transform().SetLocalPosition({0, q.bodyY, 0});
  Bone(root, eng::rig::kNeck)->transform().SetLocalPosition(q.neckPos);
  Bone(root, eng::rig::kHead)->transform().SetLocalPosition(q.headPos);
  Bone(root, eng::rig::kTail)->transform().SetLocalPosition({0, 0.2f, -0.8f});
  {
    ModelKit k;
    k.Ball({0, 0, 0}, q.bodySize, coat);
    // Scatters six spots without random numbers, so every giraffe looks the same. Odd ones go to
    // +x and even ones to -x, the height cycles through 0.1, 0.2 and 0.3, and z runs from -0.5 to
    // 0.6.
    for (int i = 0; i < 6; ++i)
      k.Box({(i % 2 ? 0.36f : -0.36f), 0.1f + 0.1f * (i % 3), -0.5f + 0.22f * i}, {0.12f, 0.2f, 0.2f}, spot);
    if (zombie) k.Box({0.4f, -0.1f, 0.2f}, {0.05f, 0.3f, 0.4f}, palettes::kZombie.accent);
    k.AttachTo(*body);
  }
  {
    ModelKit k;  // the long neck rises from the Neck bone to the head
    // The centre is about half the head's offset from the neck bone (1.7 up, 0.55 forward). The
    // two are separate numbers, so moving headPos also means moving this box, the spots and the
    // mane.
    k.Box({0, 0.85f, 0.27f}, {0.24f, 1.85f, 0.3f}, coat, {-17, 0, 0});
    for (int i = 0; i < 4; ++i) k.Box({0.125f, 0.3f + 0.4f * i, 0.12f + 0.12f * i}, {0.02f, 0.16f, 0.16f}, spot, {-17, 0, 0});
    k.Box({0, 0.85f, 0.1f}, {0.05f, 1.7f, 0.1f}, spot, {-17, 0, 0});  // mane
    k.AttachTo(*Bone(root, eng::rig::kNeck));
  }
  {
    ModelKit k;
    k.Box({0, 0.05f, 0.18f}, {0.26f, 0.28f, 0.55f}, coat);
    k.Box({0, -0.02f, 0.44f}, {0.2f, 0.2f, 0.1f}, Shade(coat, 0.8f));
    const Color eye = zombie ? Color{0.85f, 0.9f, 0.3f} : Color{0.05f, 0.05f, 0.05f};
    k.Box({-0.135f, 0.1f, 0.2f}, {0.01f, 0.06f, 0.06f}, eye);
    k.Box({0.135f, 0.1f, 0.2f}, {0.01f, 0.06f, 0.06f}, eye);
    k.Cyl({-0.07f, 0.27f, 0.05f}, 0.05f, 0.16f, spot);
    k.Cyl({0.07f, 0.27f, 0.05f}, 0.05f, 0.16f, spot);
    k.Box({-0.17f, 0.17f, 0.02f}, {0.12f, 0.05f, 0.06f}, coat);
    k.Box({0.17f, 0.17f, 0.02f}, {0.12f, 0.05f, 0.06f}, coat);
    k.AttachTo(*Bone(root, eng::rig::kHead));
  }
  {
    ModelKit k;
    k.Box({0, -0.35f, -0.05f}, {0.05f, 0.7f, 0.05f}, coat, {15, 0, 0});
    k.Box({0, -0.72f, -0.15f}, {0.09f, 0.16f, 0.09f}, spot);
    k.AttachTo(*Bone(root, eng::rig::kTail));
  }
  Legs(root, q);
  // Body height, neck offset and head offset add up to the head bone, and 0.35 is the top of the
  // horns above it (0.27 plus half of 0.16). The total is 4.35.
  return {0.8f, 2.0f + 0.3f + 1.7f + 0.35f, 2.2f};
}

Vec3 Kangaroo(eng::GameObject& root, bool zombie) {
  eng::BuildQuadrupedRig(root);
  const Color fur = Rot({0.76f, 0.5f, 0.3f}, zombie), belly = Rot({0.92f, 0.78f, 0.6f}, zombie);
  // An upright body on big hind legs; the front legs are short arms held before the chest.
  Quad q{fur, belly, Shade(fur, 0.6f), 0.75f, 0.0f, 0.0f, {0.45f, 0.8f, 0.45f}, {0, 0.52f, 0.12f}, {0, 0.16f, 0.06f}, {0.13f, 0.1f, 0}};
  // Only the position fields of q matter from here on. Its leg length and width are 0 because this
  // animal does not use Legs; it has its own loop below.
  eng::GameObject* body = Bone(root, eng::rig::kBody);
  body->transform().SetLocalPosition({0, q.bodyY, 0});
  Bone(root, eng::rig::kNeck)->transform().SetLocalPosition(q.neckPos);
  Bone(root, eng::rig::kHead)->transform().SetLocalPosition(q.headPos);
  Bone(root, eng::rig::kTail)->transform().SetLocalPosition({0, -0.25f, -0.2f});
  {
    ModelKit k;
    k.Ball({0, 0.15f, 0}, {0.42f, 0.85f, 0.45f}, fur, {-12, 0, 0});
    k.Ball({0, 0.1f, 0.12f}, {0.3f, 0.55f, 0.25f}, belly, {-12, 0, 0});
    if (zombie) k.Box({0.18f, 0.2f, 0.1f}, {0.06f, 0.22f, 0.14f}, palettes::kZombie.accent);
    k.AttachTo(*body);
  }
  {
    ModelKit k;
    k.Box({0, 0.02f, 0.08f}, {0.2f, 0.2f, 0.32f}, fur);
    k.Box({0, -0.03f, 0.25f}, {0.12f, 0.1f, 0.08f}, Shade(fur, 0.7f));
    const Color eye = zombie ? Color{0.85f, 0.9f, 0.3f} : Color{0.05f, 0.05f, 0.05f};
    k.Box({-0.1f, 0.07f, 0.12f}, {0.01f, 0.04f, 0.04f}, eye);
    k.Box({0.1f, 0.07f, 0.12f}, {0.01f, 0.04f, 0.04f}, eye);
    k.Box({-0.07f, 0.2f, -0.02f}, {0.06f, 0.2f, 0.04f}, fur, {0, 0, 12});
    k.Box({0.07f, 0.2f, -0.02f}, {0.06f, 0.2f, 0.04f}, fur, {0, 0, -12});
    k.AttachTo(*Bone(root, eng::rig::kHead));
  }
  {
    ModelKit k;
    k.Box({0, -0.15f, -0.45f}, {0.12f, 0.12f, 1.0f}, fur, {-15, 0, 0});
    k.AttachTo(*Bone(root, eng::rig::kTail));
  }
  // Same order as in Legs, so index below 2 means front and even means left. Arms and hind legs
  // differ in place, shape and tilt, which a scale factor could not express.
  const std::string_view names[4] = {eng::rig::kLegFL, eng::rig::kLegFR, eng::rig::kLegBL, eng::rig::kLegBR};
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* leg = Bone(root, names[i]);
    const bool front = i < 2, left = i % 2 == 0;
    ModelKit k;
    if (front) {
      leg->transform().SetLocalPosition({left ? -0.15f : 0.15f, 0.35f, 0.18f});
      k.Box({0, -0.13f, 0.04f}, {0.07f, 0.28f, 0.07f}, fur, {-25, 0, 0});
    } else {
      leg->transform().SetLocalPosition({left ? -0.16f : 0.16f, -0.15f, 0});
      k.Box({0, -0.17f, 0.08f}, {0.15f, 0.4f, 0.22f}, fur, {25, 0, 0});
      // The sole lies at -0.6 below the leg bone. With the body bone at 0.75 and the leg bone 0.15
      // under it, the foot ends at height 0.
      k.Box({0, -0.55f, 0.15f}, {0.1f, 0.1f, 0.38f}, Shade(fur, 0.7f));
    }
    k.AttachTo(*leg);
  }
  // The 0.3 on top of the head bone's height is the upper end of the ears, 0.2 plus half of their
  // 0.2 length, which gives 1.73.
  return {0.6f, 0.75f + 0.52f + 0.16f + 0.3f, 1.4f};
}

// Has no skeleton beyond one Body object, created here, and all shapes hang on it. Looking up a
// neck or leg bone on this creature would find nothing that this builder made.
Vec3 Parasite(eng::GameObject& root) {
  eng::GameObject* body = root.GetScene()->CreateGameObject(std::string(eng::rig::kBody), &root.transform());
  body->transform().SetLocalPosition({0, 0.16f, 0});
  const Color flesh{0.82f, 0.7f, 0.55f}, dark{0.45f, 0.3f, 0.25f};
  ModelKit k;
  k.Ball({0, 0.02f, 0}, {0.4f, 0.2f, 0.45f}, flesh);
  k.Ball({0, 0.0f, 0.14f}, {0.22f, 0.1f, 0.14f}, palettes::kZombie.accent);  // the maw
  // Three pairs of legs at z -0.12, 0 and 0.12. The sign in side mirrors both the place and the
  // tilt.
  for (int i = 0; i < 3; ++i)
    for (int side = -1; side <= 1; side += 2) {
      const float z = -0.12f + 0.12f * i;
      k.Box({side * 0.24f, -0.05f, z}, {0.22f, 0.04f, 0.04f}, dark, {0, 0, side * 35.f});
    }
  k.AttachTo(*body);
  return {0.6f, 0.3f, 0.5f};
}

// Uses the vehicle rig instead of the quadruped one, and attaches everything to the body object
// that the rig returns.
Vec3 RidingWorm(eng::GameObject& root) {
  eng::GameObject* body = eng::BuildVehicleRig(root);
  const Color skin{0.78f, 0.62f, 0.42f}, ring{0.62f, 0.48f, 0.32f};
  ModelKit k;
  const int segments = 7;
  for (int i = 0; i < segments; ++i) {
    // Segments are 1.0 long and 1.0 apart, so they join end to end from z -3.5 to 3.5. The
    // thickness is 1.0 at the tail (i = 0), 1.5 for i = 1 to 4, then 1.42 and 1.34 towards the
    // head.
    const float z = -3.0f + i * 1.0f, d = 1.5f - 0.08f * float(i > 4 ? i - 4 : 0) - (i == 0 ? 0.5f : 0.f);
    k.Cyl({0, 0.8f + 0.1f * float(i), z}, d, 1.0f, i % 2 ? skin : ring, {90, 0, 0});
  }
  k.Cyl({0, 1.5f, 3.7f}, 1.2f, 0.3f, {0.55f, 0.15f, 0.15f}, {90, 0, 0});  // the open mouth
  for (int i = 0; i < 8; ++i) {
    // Eight teeth, 45 degrees apart, on a circle of radius 0.45 around the mouth's centre at
    // height 1.5; i = 2 gives the top one at 1.95.
    const float a = float(i) * 6.2831853f / 8.f;
    k.Cone({0.45f * std::cos(a), 1.5f + 0.45f * std::sin(a), 3.8f}, 0.12f, 0.25f, {0.95f, 0.93f, 0.85f},
           {90, 0, 0});
  }
  k.Box({0, 1.62f, 0.5f}, {0.7f, 0.12f, 0.9f}, {0.45f, 0.3f, 0.2f});  // the rider's saddle
  k.AttachTo(*body);
  return {1.6f, 2.3f, 7.5f};
}

}  // namespace

std::optional<Vec3> BuildCreatureModel(eng::GameObject& root, SpawnItemType type) {
  using T = SpawnItemType;
  // Other types return before root is touched, so the caller can still put a different model on
  // it. A new creature needs its own case here.
  switch (type) {
    case T::Pig: return Pig(root, false);
    case T::PigZombie: return Pig(root, true);
    case T::Giraffe: return Giraffe(root, false);
    case T::GiraffeZombie: return Giraffe(root, true);
    case T::Kangaroo: return Kangaroo(root, false);
    case T::KangarooZombie: return Kangaroo(root, true);
    case T::Parasite: return Parasite(root);
    case T::RidingWorm: return RidingWorm(root);
    default: return std::nullopt;
  }
}
