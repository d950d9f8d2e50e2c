/*
 * Assembles each vehicle from simple solids, with +Z forward and the ground at y = 0.
 * BuildVehicleModel picks the kind, creates the rig, fills a ModelKit with the hull in vehicle
 * coordinates and attaches it to the body bone. Parts that must move on their own get a separate
 * kit, modelled around its own origin and attached to a child of the root, so turning that child
 * turns the part in place. The returned sizes are written by hand, not measured, and the caller
 * builds its box collider from them, so a change to the shapes may need a new size too.
 */
#include "sandbox/models/VehicleModels.h"

#include <string>

#include "engine/anim/Rigs.h"
#include "engine/core/Scene.h"
#include "sandbox/models/ModelKit.h"

using eng::Color;
using eng::Vec3;

namespace {

// Shared by the vehicles so that tyres, glass and lamps match; the paint is chosen per kind.
const Color kTyre{0.12f, 0.12f, 0.13f}, kGlass{0.45f, 0.65f, 0.8f}, kChrome{0.78f, 0.8f, 0.82f},
    kLamp{1, 0.95f, 0.7f}, kRear{0.85f, 0.1f, 0.1f};

// Parents the part to the root rather than to the body bone, so moving the body leaves it where it
// is. The root must already belong to a scene.
eng::GameObject* Part(eng::GameObject& root, const char* name, Vec3 pos) {
  eng::GameObject* go = root.GetScene()->CreateGameObject(name, &root.transform());
  go->transform().SetLocalPosition(pos);
  return go;
}

// Places four wheels at x = -halfTrack and +halfTrack, at the z positions front and back. Each
// centre is half a diameter up, so the tyre just touches y = 0: the monster truck's 1.9 wheels sit
// at 0.95.
void Wheels(eng::GameObject& root, float halfTrack, float front, float back, float diameter, float width) {
  const struct { const char* name; float x, z; } w[4] = {
      {"WheelFL", -halfTrack, front}, {"WheelFR", halfTrack, front}, {"WheelBL", -halfTrack, back}, {"WheelBR", halfTrack, back}};
  for (const auto& e : w) {
    ModelKit k;
    // Built around the origin because the child object carries the position; an offset here would
    // make the wheel swing instead of spin.
    k.Wheel(Vec3(0), diameter, width, kTyre);
    k.AttachTo(*Part(root, e.name, {e.x, diameter * 0.5f, e.z}));
  }
}

// A car body: lower hull, cabin with windows, lamps, in one colour.
void CarBody(ModelKit& k, Color paint, float w, float len, float hullY, float hullH, float cabinLen, float cabinH,
             float cabinZ) {
  // hullY is the centre of the hull, not its underside. The cabin stands on the hull's top: for
  // the sports car 0.55 + 0.25 + 0.225 puts its centre at 1.025 and its roof at 1.25.
  k.Box({0, hullY, 0}, {w, hullH, len}, paint);
  k.Box({0, hullY + hullH * 0.5f + cabinH * 0.5f, cabinZ}, {w * 0.9f, cabinH, cabinLen}, Shade(paint, 0.95f));
  // The pane is 2 cm thick and centred 5 mm beyond the cabin's end, so it shows 1.5 cm in front of
  // the paint and no two faces share a plane.
  k.Box({0, hullY + hullH * 0.5f + cabinH * 0.5f, cabinZ + cabinLen * 0.5f + 0.005f}, {w * 0.8f, cabinH * 0.7f, 0.02f}, kGlass);
  k.Box({0, hullY + hullH * 0.5f + cabinH * 0.5f, cabinZ - cabinLen * 0.5f - 0.005f}, {w * 0.8f, cabinH * 0.6f, 0.02f}, kGlass);
  // The cabin's side lies at 0.45 of the width, so 0.455 sets the side windows just outside it:
  // 0.91 against 0.90 for a car 2 wide.
  k.Box({-w * 0.455f, hullY + hullH * 0.5f + cabinH * 0.5f, cabinZ}, {0.02f, cabinH * 0.65f, cabinLen * 0.8f}, kGlass);
  k.Box({w * 0.455f, hullY + hullH * 0.5f + cabinH * 0.5f, cabinZ}, {0.02f, cabinH * 0.65f, cabinLen * 0.8f}, kGlass);
  // Lamps keep a fixed size on every car, while their positions follow the hull. The offset of 1
  // cm is half their thickness, so they sit on the end face.
  k.Box({-w * 0.35f, hullY + hullH * 0.15f, len * 0.5f + 0.01f}, {0.25f, 0.12f, 0.02f}, kLamp);
  k.Box({w * 0.35f, hullY + hullH * 0.15f, len * 0.5f + 0.01f}, {0.25f, 0.12f, 0.02f}, kLamp);
  k.Box({-w * 0.38f, hullY + hullH * 0.15f, -len * 0.5f - 0.01f}, {0.2f, 0.1f, 0.02f}, kRear);
  k.Box({w * 0.38f, hullY + hullH * 0.15f, -len * 0.5f - 0.01f}, {0.2f, 0.1f, 0.02f}, kRear);
}

// Adds both tracks to the caller's kit, so they are a rigid part of the hull and the wheels in
// them do not turn.
void Tracks(ModelKit& k, float halfTrack, float len, float h, float w) {
  for (int s = -1; s <= 1; s += 2) {
    k.Box({s * halfTrack, h * 0.5f, 0}, {w, h, len}, kTyre);
    // Five wheels spread evenly over the middle 80% of the track: for a length of 6.6 they stand
    // at z = -2.64, -1.32, 0, 1.32 and 2.64. Each is centred on the belt's outer face, so half its
    // thickness shows.
    for (int i = 0; i < 5; ++i) k.Wheel({s * (halfTrack + w * 0.5f), h * 0.45f, -len * 0.4f + len * 0.2f * i}, h * 0.7f, 0.06f, {0.3f, 0.3f, 0.3f});
  }
}

// Shared by both tanks; desert swaps the rounded turret for a square one and adds a box on the
// rear deck.
Vec3 Tank(eng::GameObject& root, eng::GameObject& body, Color paint, bool desert) {
  ModelKit k;
  Tracks(k, 1.45f, 6.6f, 0.9f, 0.65f);
  k.Box({0, 1.15f, 0}, {3.3f, 0.6f, 6.8f}, paint);
  k.Box({0, 0.95f, 3.45f}, {2.8f, 0.4f, 0.3f}, Shade(paint, 0.85f), {30, 0, 0});
  if (desert) k.Box({0, 1.5f, -2.8f}, {2.6f, 0.2f, 1.0f}, Shade(paint, 0.8f));
  k.AttachTo(body);
  // The hull's top is at 1.15 + 0.3 = 1.45, so the turret's origin rests on it. The shapes below
  // are relative to that point, and the gun shares the turret's kit so that both turn together.
  eng::GameObject* turret = Part(root, "Turret", {0, 1.45f, -0.3f});
  ModelKit t;
  if (desert) t.Box({0, 0.38f, 0}, {2.2f, 0.75f, 2.6f}, Shade(paint, 1.08f));
  else t.Ball({0, 0.3f, 0}, {2.3f, 0.9f, 2.6f}, Shade(paint, 1.08f));
  t.Cyl({0, 0.35f, 3.2f}, 0.2f, 4.4f, Shade(paint, 0.8f), {90, 0, 0});
  t.Cyl({0, 0.35f, 5.3f}, 0.3f, 0.4f, Shade(paint, 0.7f), {90, 0, 0});
  t.Cyl({0.55f, 0.85f, -0.3f}, 0.45f, 0.3f, Shade(paint, 0.9f));
  t.AttachTo(*turret);
  // Covers the hull and turret only. The gun reaches to about z = 5.2, well past the 3.5 of half
  // this length, so a box made from the size leaves it out.
  return {3.4f, 2.4f, 7.0f};
}

}  // namespace

std::optional<Vec3> BuildVehicleModel(eng::GameObject& root, SpawnItemType type) {
  using T = SpawnItemType;
  // Called inside the matching cases rather than up front, so a kind that is no vehicle leaves the
  // root untouched.
  auto rigged = [&root] { return eng::BuildVehicleRig(root); };
  switch (type) {
    case T::CarTruck: {
      eng::GameObject* body = rigged();
      const Color paint{0.85f, 0.55f, 0.15f};
      ModelKit k;
      CarBody(k, paint, 2.1f, 2.2f, 1.05f, 0.8f, 1.8f, 0.85f, 1.1f);
      k.Box({0, 0.95f, -1.6f}, {2.1f, 0.6f, 3.0f}, Shade(paint, 0.9f));  // the bed
      k.Box({0, 1.35f, -1.6f}, {1.9f, 0.3f, 2.8f}, Shade(paint, 0.55f));
      k.Box({0, 0.8f, 2.1f}, {1.8f, 0.3f, 0.3f}, kChrome);
      k.AttachTo(*body);
      // The truck is modelled off centre, from about z = -3.1 to 2.25. Moving the bone by 0.5
      // gives -2.6 to 2.75, which fits the length of 5.4. The wheels hang on the root and do not
      // shift, so their positions are already final.
      body->transform().SetLocalPosition({0, 0, 0.5f});
      Wheels(root, 1.0f, 1.7f, -1.6f, 1.0f, 0.4f);
      return Vec3{2.3f, 2.8f, 5.4f};
    }
    case T::VehicleJeep: {
      eng::GameObject* body = rigged();
      const Color paint{0.38f, 0.45f, 0.26f};
      ModelKit k;
      k.Box({0, 1.0f, 0}, {1.9f, 0.7f, 4.0f}, paint);
      k.Box({0, 1.5f, 1.1f}, {1.8f, 0.5f, 0.05f}, kGlass, {-15, 0, 0});
      // The posts end at 1.7 + 0.4 = 2.1, inside the roof panel, which leaves no gap.
      for (int s = -1; s <= 1; s += 2) k.Box({s * 0.85f, 1.7f, -0.3f}, {0.08f, 0.8f, 0.08f}, {0.2f, 0.2f, 0.2f});
      k.Box({0, 2.1f, -0.3f}, {1.8f, 0.06f, 2.2f}, Shade(paint, 0.7f));
      // Belongs to the body's kit, so it stays still while the four road wheels spin.
      k.Cyl({0, 1.2f, -2.1f}, 0.8f, 0.3f, kTyre, {90, 0, 0});  // spare wheel
      k.AttachTo(*body);
      Wheels(root, 0.95f, 1.3f, -1.3f, 0.9f, 0.38f);
      return Vec3{2.0f, 2.15f, 4.4f};
    }
    case T::VehicleSportsCar: {
      eng::GameObject* body = rigged();
      const Color paint{0.9f, 0.12f, 0.12f};
      ModelKit k;
      CarBody(k, paint, 2.0f, 4.4f, 0.55f, 0.5f, 1.8f, 0.45f, -0.3f);
      k.Box({0, 1.05f, -2.1f}, {1.9f, 0.06f, 0.35f}, Shade(paint, 0.5f));  // spoiler
      k.AttachTo(*body);
      Wheels(root, 0.95f, 1.45f, -1.35f, 0.66f, 0.32f);
      return Vec3{2.0f, 1.3f, 4.4f};
    }
    case T::Buggy:
    case T::DesertBuggy: {
      eng::GameObject* body = rigged();
      // Both buggies share frame, wheels and size; only the paint and the box at the back differ.
      const Color paint = type == T::Buggy ? Color{0.2f, 0.65f, 0.85f} : Color{0.85f, 0.72f, 0.45f};
      ModelKit k;
      k.Box({0, 0.75f, 0}, {1.4f, 0.35f, 2.8f}, paint);
      k.Box({0, 0.95f, 1.0f}, {1.2f, 0.2f, 0.8f}, Shade(paint, 0.9f), {-12, 0, 0});
      const Color bar{0.2f, 0.2f, 0.22f};
      for (int s = -1; s <= 1; s += 2) {
        k.Box({s * 0.6f, 1.4f, 0.2f}, {0.07f, 1.0f, 0.07f}, bar, {-20, 0, 0});
        k.Box({s * 0.6f, 1.4f, -0.7f}, {0.07f, 1.1f, 0.07f}, bar);
      }
      k.Box({0, 1.93f, -0.3f}, {1.3f, 0.07f, 1.0f}, bar);
      k.Box({0, 1.0f, -0.3f}, {0.5f, 0.5f, 0.5f}, {0.25f, 0.22f, 0.2f});  // seat
      if (type == T::DesertBuggy) k.Box({0, 1.1f, -1.3f}, {1.2f, 0.4f, 0.4f}, Shade(paint, 0.7f));
      k.AttachTo(*body);
      Wheels(root, 0.85f, 1.05f, -1.05f, 0.9f, 0.45f);
      return Vec3{2.1f, 2.0f, 3.0f};
    }
    case T::MonsterTruck: {
      eng::GameObject* body = rigged();
      const Color paint{0.55f, 0.2f, 0.7f};
      ModelKit k;
      CarBody(k, paint, 2.3f, 4.2f, 2.1f, 0.8f, 1.8f, 0.8f, -0.2f);
      // Fills the space under the raised body: its top at 1.5 + 0.2 meets the hull's underside at
      // 2.1 - 0.4, both 1.7.
      k.Box({0, 1.5f, 0}, {1.2f, 0.4f, 3.4f}, {0.2f, 0.2f, 0.22f});  // chassis and springs
      k.AttachTo(*body);
      Wheels(root, 1.45f, 1.5f, -1.5f, 1.9f, 0.9f);
      // The wheels set the width: 1.45 plus half of 0.9 is 1.9 to each side, or 3.8. The height is
      // the cabin roof, 2.1 + 0.4 + 0.8 = 3.3.
      return Vec3{3.8f, 3.3f, 4.6f};
    }
    case T::Motorbike: {
      eng::GameObject* body = rigged();
      const Color paint{0.15f, 0.15f, 0.2f};
      ModelKit k;
      k.Box({0, 0.75f, 0}, {0.35f, 0.35f, 1.1f}, paint);
      k.Box({0, 0.95f, 0.3f}, {0.4f, 0.3f, 0.5f}, {0.9f, 0.4f, 0.1f});  // tank
      k.Box({0, 0.97f, -0.35f}, {0.3f, 0.1f, 0.6f}, {0.1f, 0.1f, 0.1f});
      k.Box({0, 0.85f, 0.8f}, {0.06f, 0.8f, 0.06f}, kChrome, {-25, 0, 0});
      k.Box({0, 1.2f, 0.65f}, {0.7f, 0.05f, 0.05f}, kChrome);
      k.Box({0, 1.05f, 0.78f}, {0.15f, 0.12f, 0.05f}, kLamp);
      k.AttachTo(*body);
      // Wheels would make two pairs, so the bike places its own two: the front one as "WheelM" and
      // the wider rear one as "WheelBL", with no "WheelBR". Code that looks wheels up by name has
      // to allow for missing ones.
      ModelKit fw, bw;
      fw.Wheel(Vec3(0), 0.65f, 0.14f, kTyre);
      bw.Wheel(Vec3(0), 0.65f, 0.2f, kTyre);
      fw.AttachTo(*Part(root, "WheelM", {0, 0.33f, 0.9f}));
      bw.AttachTo(*Part(root, "WheelBL", {0, 0.33f, -0.75f}));
      return Vec3{0.7f, 1.25f, 2.2f};
    }
    case T::T72: return Tank(root, *rigged(), {0.35f, 0.42f, 0.28f}, false);
    case T::DesertTank: return Tank(root, *rigged(), {0.78f, 0.66f, 0.45f}, true);
    case T::Plane: {
      eng::GameObject* body = rigged();
      const Color paint{0.9f, 0.92f, 0.95f}, stripe{0.85f, 0.2f, 0.2f};
      ModelKit k;
      // Cylinders stand upright by default, so 90 degrees about x lays the fuselage along z, from
      // -4 to 4. The nose cone continues to 5 and the propeller turns just ahead of it at 5.05.
      k.Cyl({0, 1.3f, 0}, 1.3f, 8.0f, paint, {90, 0, 0});
      k.Cone({0, 1.3f, 4.5f}, 1.3f, 1.0f, stripe, {90, 0, 0});
      k.Box({0, 1.2f, 0.6f}, {11.0f, 0.15f, 1.8f}, paint);
      // Lies on the wing, whose top is at 1.2 + 0.075 = 1.275, and is slightly wider so that it
      // shows at the tips.
      k.Box({0, 1.3f, 0.6f}, {11.05f, 0.05f, 0.4f}, stripe);
      k.Box({0, 1.6f, -3.6f}, {3.6f, 0.1f, 0.9f}, paint);
      k.Box({0, 2.3f, -3.6f}, {0.1f, 1.6f, 1.0f}, stripe);
      k.Ball({0, 1.95f, 2.0f}, {0.8f, 0.6f, 1.4f}, kGlass);
      k.Box({0, 0.5f, 1.8f}, {0.08f, 0.8f, 0.08f}, {0.3f, 0.3f, 0.3f});
      k.AttachTo(*body);
      ModelKit p;
      p.Box(Vec3(0), {0.2f, 2.2f, 0.08f}, {0.2f, 0.2f, 0.2f});
      p.AttachTo(*Part(root, "Propeller", {0, 1.3f, 5.05f}));
      // Front and back are both 0.6, so the four named wheels coincide in pairs and the plane
      // shows a single axle.
      Wheels(root, 1.5f, 0.6f, 0.6f, 0.55f, 0.2f);
      return Vec3{11.0f, 3.1f, 9.0f};
    }
    case T::VehicleHelicopter: {
      eng::GameObject* body = rigged();
      const Color paint{0.3f, 0.4f, 0.3f};
      ModelKit k;
      k.Ball({0, 1.6f, 0.5f}, {2.2f, 2.0f, 3.8f}, paint);
      k.Ball({0, 1.8f, 1.6f}, {1.6f, 1.2f, 1.6f}, kGlass);
      k.Box({0, 1.9f, -3.0f}, {0.4f, 0.4f, 4.5f}, paint);
      k.Box({0, 2.5f, -5.0f}, {0.1f, 1.2f, 0.7f}, paint);
      for (int s = -1; s <= 1; s += 2) {
        k.Box({s * 0.8f, 0.1f, 0.4f}, {0.1f, 0.1f, 3.2f}, {0.2f, 0.2f, 0.2f});
        k.Box({s * 0.8f, 0.4f, 0.4f}, {0.06f, 0.6f, 0.06f}, {0.2f, 0.2f, 0.2f});
      }
      k.Cyl({0, 2.75f, 0.5f}, 0.25f, 0.4f, {0.2f, 0.2f, 0.2f});
      k.AttachTo(*body);
      ModelKit r, tr;
      // Two crossed bars make four blades, centred on the origin so that they spin about the mast.
      r.Box(Vec3(0), {0.3f, 0.05f, 9.0f}, {0.15f, 0.15f, 0.15f});
      r.Box(Vec3(0), {9.0f, 0.05f, 0.3f}, {0.15f, 0.15f, 0.15f});
      r.AttachTo(*Part(root, "Rotor", {0, 3.0f, 0.5f}));
      // Thin along x, so this rotor turns about the x axis; the offset of 0.15 keeps it clear of
      // the fin.
      tr.Box(Vec3(0), {0.05f, 1.4f, 0.15f}, {0.15f, 0.15f, 0.15f});
      tr.AttachTo(*Part(root, "TailRotor", {0.15f, 2.5f, -5.0f}));
      // Width and length come from the 9 m rotor, not the much narrower cabin, so a box of this
      // size also fills the space beneath the blades.
      return Vec3{9.0f, 3.1f, 9.0f};
    }
    case T::AirBoard: {
      eng::GameObject* body = rigged();
      ModelKit k;
      k.Box({0, 0.35f, 0}, {0.6f, 0.08f, 1.6f}, {0.15f, 0.75f, 0.8f});
      k.Box({0, 0.4f, 0}, {0.45f, 0.02f, 1.2f}, {0.1f, 0.1f, 0.12f});
      k.Cyl({0, 0.25f, 0.55f}, 0.3f, 0.12f, {0.4f, 0.95f, 1.0f});
      k.Cyl({0, 0.25f, -0.55f}, 0.3f, 0.12f, {0.4f, 0.95f, 1.0f});
      k.AttachTo(*body);
      // The pads end at 0.25 - 0.06 = 0.19, so the board floats above the ground. The height still
      // counts from y = 0, and the caller's box fills that gap.
      return Vec3{0.6f, 0.45f, 1.6f};
    }
    case T::PlatformCar: {
      eng::GameObject* body = rigged();
      const Color paint{0.95f, 0.75f, 0.15f};
      ModelKit k;
      k.Box({0, 0.7f, 0}, {2.4f, 0.5f, 4.0f}, paint);
      k.Box({0, 1.0f, 0}, {3.0f, 0.12f, 4.4f}, {0.55f, 0.38f, 0.22f});  // the flat deck
      k.Box({0, 1.4f, 1.5f}, {1.2f, 0.7f, 0.9f}, Shade(paint, 0.9f));
      k.Box({0, 1.45f, 1.96f}, {1.0f, 0.4f, 0.02f}, kGlass);
      k.AttachTo(*body);
      Wheels(root, 1.1f, 1.3f, -1.3f, 0.8f, 0.4f);
      // The deck, not the narrower chassis, gives the width and length.
      return Vec3{3.0f, 1.8f, 4.4f};
    }
    case T::PlatformPlane: {
      eng::GameObject* body = rigged();
      const Color paint{0.3f, 0.75f, 0.45f};
      ModelKit k;
      k.Box({0, 1.0f, 0}, {1.4f, 1.0f, 5.0f}, paint);
      k.Box({0, 1.55f, 0}, {7.0f, 0.1f, 3.0f}, {0.55f, 0.38f, 0.22f});  // wide wing deck
      k.Box({0, 1.4f, -2.4f}, {0.1f, 1.4f, 0.8f}, Shade(paint, 0.8f));
      // This upright blade at the nose is part of the hull's kit; unlike the other plane, this one
      // has no "Propeller" child to spin.
      k.Box({0, 1.0f, 2.6f}, {0.15f, 1.8f, 0.1f}, {0.2f, 0.2f, 0.2f});
      k.AttachTo(*body);
      Wheels(root, 0.7f, 1.5f, -1.5f, 0.5f, 0.2f);
      return Vec3{7.0f, 2.1f, 5.2f};
    }
    case T::PlatformThreeWheel: {
      eng::GameObject* body = rigged();
      const Color paint{0.25f, 0.6f, 0.9f};
      ModelKit k;
      k.Box({0, 0.7f, -0.3f}, {1.6f, 0.4f, 2.4f}, paint);
      k.Box({0, 0.95f, -0.5f}, {2.0f, 0.1f, 2.0f}, {0.55f, 0.38f, 0.22f});
      k.Box({0, 1.1f, 1.0f}, {0.6f, 0.8f, 0.6f}, Shade(paint, 0.8f));
      k.AttachTo(*body);
      ModelKit fw;
      fw.Wheel(Vec3(0), 0.7f, 0.25f, kTyre);
      fw.AttachTo(*Part(root, "WheelM", {0, 0.35f, 1.3f}));
      for (int s = -1; s <= 1; s += 2) {
        // A fresh kit for each side, so the right wheel's object does not also receive the left
        // wheel's shape.
        ModelKit w;
        w.Wheel(Vec3(0), 0.7f, 0.3f, kTyre);
        w.AttachTo(*Part(root, s < 0 ? "WheelBL" : "WheelBR", {s * 0.9f, 0.35f, -1.0f}));
      }
      return Vec3{2.1f, 1.5f, 3.2f};
    }
    case T::PlatformTrack1:
    case T::PlatformTrack2: {
      eng::GameObject* body = rigged();
      const bool two = type == T::PlatformTrack2;
      const Color paint = two ? Color{0.85f, 0.35f, 0.2f} : Color{0.6f, 0.6f, 0.65f};
      // The length drives the tracks, hull, deck and reported size together. The deck overhangs by
      // 0.2 at each end, which is the 0.4 added below.
      const float len = two ? 6.0f : 4.0f;
      ModelKit k;
      Tracks(k, 1.2f, len, 0.8f, 0.6f);
      k.Box({0, 1.0f, 0}, {2.6f, 0.4f, len}, paint);
      k.Box({0, 1.25f, 0}, {3.0f, 0.1f, len + 0.4f}, {0.55f, 0.38f, 0.22f});
      if (two) k.Box({0, 1.8f, len * 0.4f}, {1.4f, 1.0f, 1.0f}, Shade(paint, 0.85f));
      k.AttachTo(*body);
      // The longer kind has a cab reaching 1.8 + 0.5 = 2.3; the shorter one ends at its deck, 1.25
      // + 0.05 = 1.3.
      return Vec3{3.0f, two ? 2.3f : 1.3f, len + 0.4f};
    }
    default: return std::nullopt;
  }
}
