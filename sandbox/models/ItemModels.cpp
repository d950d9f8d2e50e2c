/*
 * Assembles bombs, syringes, guns and the upload picture from primitives gathered in a local
 * ModelKit. A run of type numbers shares one syringe shape coloured by tint; the other kinds are
 * laid out in a switch, with Missile and Gun covering the shapes that recur. Nothing touches root
 * until the kit is attached at the end, so a type without a model leaves it unchanged. The
 * returned size is written by hand next to the parts, not measured from them, so a change of shape
 * needs a matching change of size.
 */
#include "sandbox/models/ItemModels.h"

#include "sandbox/models/ModelKit.h"

using eng::Color;
using eng::Vec3;

namespace {
const Color kDark{0.16f, 0.16f, 0.18f}, kOlive{0.35f, 0.4f, 0.28f}, kSteel{0.7f, 0.72f, 0.75f},
    kRed{0.85f, 0.2f, 0.15f}, kYellow{0.95f, 0.8f, 0.2f}, kWhite{0.95f, 0.95f, 0.95f};

// A missile lying along +Z: body, nose cone, fins.
void Missile(ModelKit& k, float len, float d, Color body, Color nose, Color fin, bool wings) {
  // The quarter turn about X lays the upright cylinder along Z, and raising it by half its
  // diameter rests it on y = 0.
  k.Cyl({0, d * 0.5f, 0}, d, len, body, {90, 0, 0});
  // The cone is 1.2 d long, so a centre 0.6 d past the body puts its base on the body's front end.
  // With len 5.5 and d 0.52 the tip is at 2.75 + 0.624 = 3.374 and the whole missile is about 6.1
  // long, the z size given for Tomahawk.
  k.Cone({0, d * 0.5f, len * 0.5f + d * 0.6f}, d, d * 1.2f, nose, {90, 0, 0});
  // Each plate passes through the axis and is 1.8 d wide, so it stands 0.4 d clear of the body at
  // both edges.
  for (int i = 0; i < 4; ++i)
    k.Box({0, d * 0.5f, -len * 0.42f}, {d * 1.8f, 0.02f, len * 0.12f}, fin, {0, 0, 45.f + 90.f * i});
  if (wings) k.Box({0, d * 0.5f, 0.05f * len}, {d * 3.5f, 0.03f, len * 0.15f}, fin);
}
// A gun lying along +Z.
void Gun(ModelKit& k, Color body, Color accent, float len) {
  k.Box({0, 0.2f, 0}, {0.12f, 0.16f, len}, body);
  k.Box({0, 0.08f, -len * 0.2f}, {0.08f, 0.2f, 0.1f}, kDark, {15, 0, 0});
  // The muzzle overlaps the front of the body: with len 0.6 the body ends at 0.3 and the muzzle
  // runs from 0.23 to 0.43.
  k.Cyl({0, 0.22f, len * 0.55f}, 0.08f, 0.2f, accent, {90, 0, 0});
}
}  // namespace

std::optional<Vec3> BuildItemModel(eng::GameObject& root, SpawnItemType type, Color tint) {
  using T = SpawnItemType;
  ModelKit k;
  // Has no value yet; each case that reaches the end must set it.
  Vec3 size;
  const int t = int(type);
  // Tests a range of enumerator values, so any enumerator placed between ScaleMax and Zombie
  // becomes a syringe and never reaches the switch.
  if (t >= int(T::ScaleMax) && t <= int(T::Zombie)) {
    // A syringe lying along +Z: glass barrel full of the entry's colour, plunger and needle.
    k.Cyl({0, 0.05f, 0}, 0.08f, 0.3f, {0.85f, 0.92f, 0.95f, 0.6f}, {90, 0, 0});
    // Thinner than the 0.08 glass and set slightly back, so the colour stays within the barrel,
    // from z -0.14 to 0.10.
    k.Cyl({0, 0.05f, -0.02f}, 0.065f, 0.24f, tint, {90, 0, 0});
    k.Cyl({0, 0.05f, -0.2f}, 0.03f, 0.12f, kWhite, {90, 0, 0});
    k.Cyl({0, 0.05f, -0.27f}, 0.1f, 0.015f, kWhite, {90, 0, 0});
    k.Box({0, 0.05f, -0.15f}, {0.16f, 0.02f, 0.02f}, kWhite);
    k.Cone({0, 0.05f, 0.17f}, 0.06f, 0.05f, kSteel, {90, 0, 0});
    k.Cyl({0, 0.05f, 0.24f}, 0.008f, 0.12f, kSteel, {90, 0, 0});
    k.AttachTo(root);
    // The needle ends at 0.30 and the plunger plate near -0.28, which rounds up to 0.6; the finger
    // bar gives the width.
    return Vec3{0.16f, 0.1f, 0.6f};
  }
  switch (type) {
    case T::Barrel:
      // The hoops are 0.02 wider than the barrel; at the same diameter their surface would
      // coincide with it.
      k.Cyl({0, 0.45f, 0}, 0.6f, 0.9f, kRed).Cyl({0, 0.3f, 0}, 0.62f, 0.04f, Shade(kRed, 0.7f));
      k.Cyl({0, 0.6f, 0}, 0.62f, 0.04f, Shade(kRed, 0.7f)).Box({0, 0.5f, 0.301f}, {0.22f, 0.22f, 0.01f}, kYellow, {0, 0, 45});
      size = {0.62f, 0.9f, 0.62f};
      break;
    case T::Tomahawk: Missile(k, 5.5f, 0.52f, {0.75f, 0.77f, 0.8f}, kDark, kDark, true); size = {1.8f, 0.9f, 6.1f}; break;
    case T::AIM120: Missile(k, 3.6f, 0.18f, kWhite, {0.5f, 0.5f, 0.45f}, kSteel, true); size = {0.6f, 0.3f, 3.8f}; break;
    case T::GBU12: Missile(k, 3.2f, 0.3f, kOlive, {0.8f, 0.75f, 0.3f}, kOlive, false); size = {0.55f, 0.5f, 3.6f}; break;
    case T::Mortar:
      k.Cyl({0, 0.2f, 0}, 0.12f, 0.35f, kOlive, {90, 0, 0}).Cone({0, 0.2f, 0.26f}, 0.12f, 0.18f, kOlive, {90, 0, 0});
      k.Cyl({0, 0.2f, -0.26f}, 0.05f, 0.18f, kDark, {90, 0, 0});
      for (int i = 0; i < 4; ++i) k.Box({0, 0.2f, -0.34f}, {0.2f, 0.01f, 0.1f}, kDark, {0, 0, 45.f + 90.f * i});
      size = {0.2f, 0.3f, 0.8f};
      break;
    case T::CatUxo:
      // A rounded unexploded bomblet with a yellow band and cat ears.
      k.Ball({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, kOlive).Cyl({0, 0.25f, 0}, 0.52f, 0.08f, kYellow);
      // Opposite angles about Z make the ears mirror each other.
      k.Cone({-0.13f, 0.5f, 0}, 0.14f, 0.16f, kOlive, {0, 0, 20}).Cone({0.13f, 0.5f, 0}, 0.14f, 0.16f, kOlive, {0, 0, -20});
      k.Box({-0.08f, 0.3f, 0.245f}, {0.05f, 0.05f, 0.01f}, kDark).Box({0.08f, 0.3f, 0.245f}, {0.05f, 0.05f, 0.01f}, kDark);
      size = {0.52f, 0.6f, 0.5f};
      break;
    case T::Bomb9m79k:
      // Half of the ball is buried in the body's front end, which leaves a rounded nose.
      k.Cyl({0, 0.4f, 0}, 0.7f, 1.6f, {0.3f, 0.32f, 0.35f}, {90, 0, 0}).Ball({0, 0.4f, 0.8f}, {0.7f, 0.7f, 0.6f}, {0.3f, 0.32f, 0.35f});
      k.Cone({0, 0.4f, -1.05f}, 0.6f, 0.5f, kDark, {-90, 0, 0}).Cyl({0, 0.4f, 0.3f}, 0.72f, 0.1f, kRed, {90, 0, 0});
      size = {0.72f, 0.8f, 2.2f};
      break;
    case T::TsarBomb:
      k.Ball({0, 1.0f, 0}, {2.0f, 2.0f, 6.0f}, {0.55f, 0.6f, 0.5f}).Cyl({0, 1.0f, -3.3f}, 1.3f, 1.6f, kDark, {90, 0, 0});
      for (int i = 0; i < 4; ++i) k.Box({0, 1.0f, -3.6f}, {2.6f, 0.06f, 1.0f}, kDark, {0, 0, 45.f + 90.f * i});
      // At z = 1 the 6 m long ball is about 1.89 wide, so a ring of 2.02 shows all the way round.
      k.Cyl({0, 1.0f, 1.0f}, 2.02f, 0.2f, kRed, {90, 0, 0});
      size = {2.6f, 2.0f, 7.3f};
      break;
    case T::FlameThrower:
      Gun(k, {0.35f, 0.3f, 0.28f}, {0.95f, 0.45f, 0.1f}, 0.9f);
      k.Cyl({0, 0.02f, 0}, 0.16f, 0.4f, kRed, {90, 0, 0});
      size = {0.2f, 0.35f, 1.0f};
      break;
    case T::WaterGun:
      Gun(k, {0.2f, 0.6f, 0.95f}, {0.95f, 0.85f, 0.2f}, 0.6f);
      k.Cyl({0, 0.38f, -0.05f}, 0.18f, 0.25f, {0.5f, 0.85f, 1.0f, 0.8f}, {0, 0, 0});
      size = {0.2f, 0.5f, 0.7f};
      break;
    case T::PortalGun:
      Gun(k, kWhite, {0.2f, 0.6f, 1.0f}, 0.6f);
      k.Ball({0, 0.2f, 0.3f}, {0.2f, 0.2f, 0.2f}, {0.95f, 0.55f, 0.1f});
      size = {0.2f, 0.35f, 0.7f};
      break;
    case T::BalloonGun:
      Gun(k, {0.9f, 0.3f, 0.6f}, kYellow, 0.55f);
      k.Ball({0, 0.6f, 0.1f}, {0.3f, 0.36f, 0.3f}, kRed).Ball({0.2f, 0.55f, -0.1f}, {0.25f, 0.3f, 0.25f}, {0.3f, 0.6f, 1.0f});
      size = {0.4f, 0.8f, 0.65f};
      break;
    case T::WormThumper:
      // The half turn points the cone downwards; centred at 0.1 with height 0.2, its tip is on the
      // ground.
      k.Cyl({0, 0.75f, 0}, 0.25f, 1.2f, kSteel).Cyl({0, 1.3f, 0}, 0.4f, 0.15f, kDark).Cone({0, 0.1f, 0}, 0.2f, 0.2f, kDark, {180, 0, 0});
      k.Box({0, 0.85f, 0}, {0.5f, 0.06f, 0.06f}, kYellow);
      size = {0.5f, 1.4f, 0.4f};
      break;
    case T::ImageUpload:
      // A picture frame with a landscape and a plus sign.
      k.Box({0, 0.5f, 0}, {1.0f, 0.8f, 0.05f}, {0.55f, 0.35f, 0.2f}).Box({0, 0.5f, 0.03f}, {0.86f, 0.66f, 0.01f}, {0.55f, 0.78f, 0.95f});
      // The front of each layer lies further along +Z than the one behind: 0.025 for the frame,
      // then 0.035, 0.045, 0.05 and 0.07 for the plus. Equal depths would make them flicker or
      // hide each other.
      k.Box({-0.15f, 0.3f, 0.04f}, {0.5f, 0.25f, 0.01f}, {0.35f, 0.65f, 0.3f}, {0, 0, 20});
      k.Box({0.3f, 0.7f, 0.045f}, {0.12f, 0.12f, 0.01f}, kYellow);
      k.Box({0, 0.5f, 0.06f}, {0.36f, 0.1f, 0.02f}, kWhite).Box({0, 0.5f, 0.06f}, {0.1f, 0.36f, 0.02f}, kWhite);
      size = {1.0f, 0.9f, 0.1f};
      break;
    default: return std::nullopt;
  }
  k.AttachTo(root);
  return size;
}
