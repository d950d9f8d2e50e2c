/*
 * Builds a prop by collecting coloured primitive shapes in a ModelKit, attaching them to the root
 * as the last step and returning a size that is written by hand beside the shapes. One switch
 * picks the recipe for a kind, and the small helpers above it add shapes that several kinds share,
 * such as four legs, a flight of steps or a wall with an opening. The size is not measured from
 * the shapes, so a change to a recipe's outline needs the matching change to its size. A kind
 * without a recipe leaves before anything is attached.
 */
#include "sandbox/models/PropModels.h"

#include "sandbox/models/ModelKit.h"

using eng::Color;
using eng::Vec3;

namespace {
// Shared colours, so that pieces placed side by side match. Only kGlass gives a fourth value, an
// alpha of 0.55, which makes panes see-through.
const Color kWall{0.9f, 0.86f, 0.78f}, kConcrete{0.68f, 0.68f, 0.66f}, kWood{0.62f, 0.42f, 0.24f},
    kDarkWood{0.4f, 0.26f, 0.16f}, kMetal{0.55f, 0.58f, 0.62f}, kDark{0.16f, 0.16f, 0.18f},
    kGlass{0.55f, 0.75f, 0.88f, 0.55f}, kFabric{0.3f, 0.45f, 0.65f}, kWhite{0.95f, 0.95f, 0.95f},
    kRed{0.8f, 0.2f, 0.2f}, kLeaf{0.3f, 0.6f, 0.28f};

void Legs4(ModelKit& k, float w, float d, float h, float t, Color c) {
  for (int i = 0; i < 4; ++i)
    k.Box({(i % 2 ? 1 : -1) * (w * 0.5f - t), h * 0.5f, (i < 2 ? 1 : -1) * (d * 0.5f - t)}, {t, h, t}, c);
}
void Chair(ModelKit& k, Color seat, Color frame, float x = 0, float z = 0, float yaw = 0) {
  (void)yaw;
  Legs4(k, 0.45f, 0.45f, 0.45f, 0.05f, frame);
  // The seat spans y 0.44 to 0.5, so the 0.45 tall legs end inside it without a gap. The back
  // rises from 0.5 to 1.1, the height the callers report, and stands at negative z so the chair
  // faces +Z.
  k.Box({x, 0.47f, z}, {0.48f, 0.06f, 0.48f}, seat);
  k.Box({x, 0.8f, z - 0.22f}, {0.48f, 0.6f, 0.05f}, seat);
}
void Stairs(ModelKit& k, int steps, float w, float rise, float run, Color c) {
  // Step 0 is the lowest and lies furthest towards +Z, so the flight climbs towards -Z and is
  // centred on the root. With 6 steps and a run of 0.3 the centres go from z = 0.75 to -0.75, 1.8
  // overall. The alternating shade keeps neighbouring steps apart to the eye.
  for (int i = 0; i < steps; ++i)
    k.Box({0, rise * (i + 0.5f), run * (steps * 0.5f - i - 0.5f)}, {w, rise, run * (i + 1) > 0 ? run : run}, Shade(c, i % 2 ? 1.f : 0.93f));
  // A solid flank under the steps so they read as one flight.
  for (int i = 0; i < steps; ++i)
    k.Box({0, rise * (i + 1) * 0.5f, run * (steps * 0.5f - i - 0.5f)}, {w * 0.98f, rise * (i + 1), run}, Shade(c, 0.85f));
}
// Makes a wall around a centred opening from two full-height sides, a lintel and, if the opening
// starts above the ground, a sill. For w = 4 and holeW = 1.1 each side is 1.45 wide with its
// centre at 1.275, so it covers 0.55 to 2. The opening must be narrower than w and end below h, or
// a box would get a zero or negative size.
void WallWithHole(ModelKit& k, float w, float h, float t, float holeW, float holeH, float holeY, Color c) {
  const float side = (w - holeW) * 0.5f;
  k.Box({-(holeW + side) * 0.5f, h * 0.5f, 0}, {side, h, t}, c);
  k.Box({(holeW + side) * 0.5f, h * 0.5f, 0}, {side, h, t}, c);
  k.Box({0, (holeY + holeH + h) * 0.5f, 0}, {holeW, h - holeY - holeH, t}, c);
  // A doorway passes holeY = 0 and gets no sill, which leaves the way through open at ground
  // level.
  if (holeY > 0) k.Box({0, holeY * 0.5f, 0}, {holeW, holeY, t}, c);
}
}  // namespace

// Returns nothing for a kind without a case, and then root and parts are both left as they were.
std::optional<Vec3> BuildPropModel(eng::GameObject& root, SpawnItemType type, std::vector<ModelPart>* parts) {
  using T = SpawnItemType;
  ModelKit k;
  Vec3 size;
  switch (type) {
    case T::BaseWall:
      // The skirting is 0.02 larger than the wall in width and thickness, so it stands 0.01 proud
      // and its faces do not coincide with the wall's.
      k.Box({0, 1.5f, 0}, {4, 3, 0.25f}, kWall).Box({0, 0.1f, 0}, {4.02f, 0.2f, 0.27f}, kConcrete);
      size = {4, 3, 0.25f};
      break;
    case T::BaseWallDoor:
      WallWithHole(k, 4, 3, 0.25f, 1.1f, 2.2f, 0, kWall);
      // The jambs are thicker than the wall, 0.3 against 0.25, and so set the depth in size.
      k.Box({-0.6f, 1.1f, 0}, {0.08f, 2.2f, 0.3f}, kDarkWood).Box({0.6f, 1.1f, 0}, {0.08f, 2.2f, 0.3f}, kDarkWood);
      size = {4, 3, 0.3f};
      break;
    case T::BaseWallWindowLow:
      WallWithHole(k, 4, 3, 0.25f, 2.0f, 1.0f, 0.9f, kWall);
      // The pane fills the opening made above: it starts at 0.9 and is 1.0 high, so the centre is
      // 1.4. Move both together.
      k.Box({0, 1.4f, 0}, {2.0f, 1.0f, 0.04f}, kGlass);
      size = {4, 3, 0.25f};
      break;
    case T::BaseWindow:
      k.Box({0, 0.75f, 0}, {1.6f, 1.5f, 0.05f}, kGlass);
      k.Box({0, 0.05f, 0}, {1.7f, 0.1f, 0.15f}, kWhite).Box({0, 1.45f, 0}, {1.7f, 0.1f, 0.15f}, kWhite);
      k.Box({-0.8f, 0.75f, 0}, {0.1f, 1.5f, 0.15f}, kWhite).Box({0.8f, 0.75f, 0}, {0.1f, 1.5f, 0.15f}, kWhite);
      k.Box({0, 0.75f, 0}, {0.06f, 1.4f, 0.1f}, kWhite);
      size = {1.7f, 1.5f, 0.15f};
      break;
    case T::WallWindowGrid:
      k.Box({0, 1.5f, 0}, {4, 3, 0.06f}, kGlass);
      // Five uprights and four crossbars at a spacing of 1 divide the 4 by 3 pane into unit
      // squares. The outer bars are centred on the pane's edges and reach 0.04 beyond them, hence
      // a width of 4.1 in size.
      for (int i = 0; i <= 4; ++i) k.Box({-2 + i * 1.f, 1.5f, 0}, {0.08f, 3, 0.12f}, kDark);
      for (int i = 0; i <= 3; ++i) k.Box({0, i * 1.f, 0}, {4.08f, 0.08f, 0.12f}, kDark);
      size = {4.1f, 3.05f, 0.12f};
      break;
    case T::GlassDoorDouble:
      k.Box({-0.6f, 1.1f, 0}, {1.15f, 2.2f, 0.05f}, kGlass).Box({0.6f, 1.1f, 0}, {1.15f, 2.2f, 0.05f}, kGlass);
      k.Box({0, 2.25f, 0}, {2.5f, 0.1f, 0.15f}, kMetal).Box({-1.22f, 1.15f, 0}, {0.08f, 2.3f, 0.15f}, kMetal);
      k.Box({1.22f, 1.15f, 0}, {0.08f, 2.3f, 0.15f}, kMetal).Box({0, 1.15f, 0}, {0.05f, 2.2f, 0.12f}, kMetal);
      k.Box({-0.1f, 1.1f, 0.05f}, {0.04f, 0.5f, 0.04f}, kDark).Box({0.1f, 1.1f, 0.05f}, {0.04f, 0.5f, 0.04f}, kDark);
      size = {2.5f, 2.3f, 0.15f};
      break;
    case T::BalconyRailing:
      k.Box({0, 1.0f, 0}, {3, 0.08f, 0.1f}, kMetal);
      // The bound is inclusive: eleven bars at 0.3 spacing are needed to reach both ends, from
      // -1.5 to 1.5.
      for (int i = 0; i <= 10; ++i) k.Box({-1.5f + 0.3f * i, 0.5f, 0}, {0.04f, 1.0f, 0.04f}, kMetal);
      k.Box({0, 0.04f, 0}, {3, 0.08f, 0.12f}, kMetal);
      size = {3, 1.05f, 0.12f};
      break;
    case T::MetalFence:
      for (int s = -1; s <= 1; s += 2) k.Box({s * 1.5f, 1.0f, 0}, {0.1f, 2.0f, 0.1f}, kDark);
      for (int i = 0; i < 7; ++i) k.Box({0, 0.2f + 0.28f * i, 0}, {3, 0.03f, 0.03f}, kMetal);
      for (int i = 0; i < 11; ++i) k.Box({-1.5f + 0.3f * i, 1.0f, 0}, {0.03f, 1.9f, 0.03f}, kMetal);
      size = {3.1f, 2, 0.1f};
      break;
    case T::BasePillar:
      k.Box({0, 1.5f, 0}, {0.5f, 3, 0.5f}, kWall).Box({0, 0.1f, 0}, {0.65f, 0.2f, 0.65f}, kConcrete);
      k.Box({0, 2.9f, 0}, {0.65f, 0.2f, 0.65f}, kConcrete);
      size = {0.65f, 3, 0.65f};
      break;
    case T::BlockPillar:
      // Blocks 0.72 high at a pitch of 0.75 leave a 0.03 joint between neighbours, and four
      // pitches give the height of 3.
      for (int i = 0; i < 4; ++i) k.Box({0, 0.375f + 0.75f * i, 0}, {0.75f, 0.72f, 0.75f}, Shade(kConcrete, i % 2 ? 1.f : 0.9f));
      size = {0.75f, 3, 0.75f};
      break;
    case T::BaseFloor:
      k.Box({0, 0.1f, 0}, {4, 0.2f, 4}, kConcrete);
      // The joint lines span y 0.200 to 0.202, barely above the slab's top at 0.2, so they show
      // without being felt as a step.
      for (int i = 0; i < 4; ++i) k.Box({-1.5f + i, 0.201f, 0}, {0.02f, 0.002f, 4}, Shade(kConcrete, 0.8f));
      size = {4, 0.2f, 4};
      break;
    case T::BaseStairs: Stairs(k, 6, 1.4f, 0.25f, 0.3f, kConcrete); size = {1.4f, 1.5f, 1.8f}; break;
    case T::BaseStairsBig: Stairs(k, 12, 2.5f, 0.25f, 0.3f, kConcrete); size = {2.5f, 3, 3.6f}; break;
    case T::SkylightSideRoof:
      // Pane and bars share one centre and one tilt and must be turned together. The bars are
      // thicker than the glass, so they show on both of its faces. Tilted by 35 degrees, the 2.9
      // long pane covers about 2.9 * cos 35 = 2.38 of depth, rounded to 2.4 in size.
      k.Box({0, 1.0f, 0}, {4, 0.08f, 2.9f}, kGlass, {-35, 0, 0});
      for (int i = 0; i < 5; ++i) k.Box({-2 + i * 1.f, 1.0f, 0}, {0.08f, 0.12f, 2.9f}, kDark, {-35, 0, 0});
      k.Box({0, 1.0f, 0}, {4, 2.0f, 0.1f}, kWall, {0, 0, 0});
      k.Box({0, 0.05f, -0.6f}, {4, 0.1f, 1.2f}, kConcrete);
      size = {4, 2, 2.4f};
      break;
    case T::Tree:
      k.Cyl({0, 1.2f, 0}, 0.35f, 2.4f, kDarkWood);
      // The cones overlap, the lowest covering y 1.5 to 3.7 and the next 2.7 to 4.5, so no trunk
      // shows between them. The last one ends at 4.5 + 0.75 = 5.25, the height in size.
      k.Cone({0, 2.6f, 0}, 2.6f, 2.2f, kLeaf).Cone({0, 3.6f, 0}, 2.0f, 1.8f, Shade(kLeaf, 1.1f));
      k.Cone({0, 4.5f, 0}, 1.3f, 1.5f, Shade(kLeaf, 1.2f));
      size = {2.6f, 5.25f, 2.6f};
      break;
    case T::CafeTableLarge:
      k.Box({0, 0.75f, 0}, {1.8f, 0.06f, 0.9f}, kWood);
      Legs4(k, 1.8f, 0.9f, 0.72f, 0.06f, kDark);
      size = {1.8f, 0.78f, 0.9f};
      break;
    case T::CafeTurf:
      k.Box({0, 0.05f, 0}, {3, 0.1f, 3}, {0.35f, 0.7f, 0.3f});
      for (int i = 0; i < 6; ++i) k.Box({-1.2f + 0.48f * i, 0.11f, 0.1f * (i % 3)}, {0.1f, 0.04f, 0.1f}, {0.45f, 0.8f, 0.35f});
      size = {3, 0.15f, 3};
      break;
    case T::ClothesShelfLarge:
      k.Box({0, 1.0f, -0.2f}, {2.0f, 2.0f, 0.05f}, kWood);
      for (int i = 0; i < 4; ++i) k.Box({0, 0.1f + 0.6f * i, 0}, {2.0f, 0.04f, 0.45f}, kWood);
      // i % 3 picks both the shelf and the colour, so each of the three lower shelves holds two
      // piles of one colour. Piles 0 and 3, for example, are both red on the lowest shelf, at x =
      // -0.8 and 0.16.
      for (int i = 0; i < 6; ++i)
        k.Box({-0.8f + 0.32f * i, 0.25f + 0.6f * (i % 3), 0.02f}, {0.28f, 0.22f, 0.35f},
              i % 3 == 0 ? kRed : i % 3 == 1 ? kFabric : Color{0.9f, 0.8f, 0.3f});
      k.Box({-1.0f, 1.0f, 0}, {0.05f, 2.0f, 0.45f}, kWood).Box({1.0f, 1.0f, 0}, {0.05f, 2.0f, 0.45f}, kWood);
      size = {2.05f, 2.0f, 0.45f};
      break;
    case T::Dumpster:
      k.Box({0, 0.65f, 0}, {1.9f, 1.1f, 1.1f}, {0.2f, 0.5f, 0.3f});
      k.Box({0, 1.25f, -0.05f}, {1.95f, 0.08f, 1.2f}, Shade({0.2f, 0.5f, 0.3f}, 0.7f), {-8, 0, 0});
      for (int i = 0; i < 4; ++i) k.Wheel({(i % 2 ? 0.8f : -0.8f), 0.08f, (i < 2 ? 0.4f : -0.4f)}, 0.16f, 0.06f, kDark);
      size = {1.95f, 1.35f, 1.2f};
      break;
    case T::ShopChair: Chair(k, kRed, kMetal); size = {0.48f, 1.1f, 0.48f}; break;
    case T::Chair1: Chair(k, kWood, kDarkWood); size = {0.48f, 1.1f, 0.48f}; break;
    case T::Chair2:
      Legs4(k, 0.5f, 0.5f, 0.45f, 0.04f, kMetal);
      k.Box({0, 0.47f, 0}, {0.5f, 0.08f, 0.5f}, {0.95f, 0.6f, 0.2f});
      k.Box({0, 0.85f, -0.24f}, {0.5f, 0.35f, 0.05f}, {0.95f, 0.6f, 0.2f}, {-10, 0, 0});
      size = {0.5f, 1.05f, 0.5f};
      break;
    case T::ShopDesk:
      k.Box({0, 0.5f, 0}, {2.0f, 1.0f, 0.7f}, kWhite).Box({0, 1.02f, 0}, {2.1f, 0.05f, 0.8f}, kWood);
      k.Box({0.5f, 1.2f, 0}, {0.4f, 0.3f, 0.3f}, kDark);  // the till
      size = {2.1f, 1.35f, 0.8f};
      break;
    case T::StreetLight:
    case T::StreetLightDouble: {
      const bool two = type == T::StreetLightDouble;
      k.Cyl({0, 2.5f, 0}, 0.15f, 5.0f, kDark).Cyl({0, 0.15f, 0}, 0.35f, 0.3f, kDark);
      // Starting at -1 gives two arms, starting at 1 only the one towards +X. A lamp head ends at
      // 1.15 + 0.25 = 1.4 from the pole's axis, which gives the widths 1.4 and 2.8 below.
      for (int s = two ? -1 : 1; s <= 1; s += 2) {
        k.Box({s * 0.6f, 4.95f, 0}, {1.2f, 0.08f, 0.08f}, kDark);
        k.Box({s * 1.15f, 4.85f, 0}, {0.5f, 0.15f, 0.3f}, kDark).Box({s * 1.15f, 4.76f, 0}, {0.4f, 0.04f, 0.22f}, {1, 0.95f, 0.6f});
      }
      size = {two ? 2.8f : 1.4f, 5.0f, 0.35f};
      break;
    }
    case T::Pallets:
      // Each layer is 0.15 high: runners from 0.01 to 0.11, then boards up to about 0.14. Three
      // layers make the 0.45 in size, so the pitch, the count and the size belong together.
      for (int l = 0; l < 3; ++l) {
        const float y = l * 0.15f;
        for (int i = 0; i < 5; ++i) k.Box({-0.5f + 0.25f * i, y + 0.13f, 0}, {0.18f, 0.025f, 1.2f}, Shade(kWood, 1.15f));
        for (int i = -1; i <= 1; ++i) k.Box({0, y + 0.06f, i * 0.5f}, {1.2f, 0.1f, 0.12f}, kWood);
      }
      size = {1.2f, 0.45f, 1.2f};
      break;
    case T::BackingLong:
      k.Box({0, 0.45f, 0}, {3.0f, 0.06f, 0.45f}, kWood).Box({0, 0.8f, -0.2f}, {3.0f, 0.5f, 0.05f}, kWood, {-10, 0, 0});
      for (int s = -1; s <= 1; s += 2) k.Box({s * 1.4f, 0.4f, 0}, {0.08f, 0.8f, 0.45f}, kDark);
      size = {3.0f, 1.05f, 0.45f};
      break;
    case T::ArmChair:
    case T::Sofa: {
      // Sofa and armchair differ only in width and colour. The rest is derived from w, with the
      // arms flush with the outer edges. The cushion is w - 0.3 wide and therefore tucks 0.05
      // under each 0.2 wide arm, leaving no gap.
      const float w = type == T::Sofa ? 2.2f : 1.0f;
      const Color c = type == T::Sofa ? kFabric : Color{0.65f, 0.3f, 0.25f};
      k.Box({0, 0.25f, 0}, {w, 0.4f, 0.9f}, c).Box({0, 0.5f, 0.05f}, {w - 0.3f, 0.15f, 0.75f}, Shade(c, 1.15f));
      k.Box({0, 0.65f, -0.36f}, {w, 0.85f, 0.22f}, Shade(c, 0.9f));
      k.Box({-w * 0.5f + 0.1f, 0.5f, 0}, {0.2f, 0.55f, 0.9f}, Shade(c, 0.95f)).Box({w * 0.5f - 0.1f, 0.5f, 0}, {0.2f, 0.55f, 0.9f}, Shade(c, 0.95f));
      size = {w, 1.05f, 0.9f};
      break;
    }
    case T::Bed:
      k.Box({0, 0.25f, 0}, {1.5f, 0.3f, 2.1f}, kDarkWood).Box({0, 0.47f, 0}, {1.45f, 0.15f, 2.0f}, kWhite);
      // The blanket is slightly wider than the mattress and rises to 0.56 against its 0.545, so it
      // covers the mattress instead of sharing its surface.
      k.Box({0, 0.55f, -0.8f}, {1.0f, 0.12f, 0.35f}, {0.95f, 0.95f, 1.0f}).Box({0, 0.5f, 0.3f}, {1.48f, 0.12f, 1.3f}, kFabric);
      k.Box({0, 0.6f, -1.05f}, {1.5f, 1.1f, 0.08f}, kDarkWood);
      size = {1.5f, 1.15f, 2.1f};
      break;
    case T::Clothes:
      k.Box({0, 1.6f, 0}, {1.4f, 0.04f, 0.04f}, kMetal);
      for (int s = -1; s <= 1; s += 2) k.Box({s * 0.7f, 0.8f, 0}, {0.04f, 1.6f, 0.04f}, kMetal).Box({s * 0.7f, 0.02f, 0}, {0.05f, 0.04f, 0.5f}, kMetal);
      for (int i = 0; i < 5; ++i)
        k.Box({-0.5f + 0.25f * i, 1.2f, 0}, {0.06f, 0.75f, 0.45f}, i % 2 ? kRed : Color{0.9f, 0.85f, 0.3f});
      size = {1.45f, 1.62f, 0.5f};
      break;
    case T::Kitchen1:
    case T::Kitchen2:
    case T::Kitchen3: {
      // The kitchens are rows of n units, each 0.8 wide, and larger ones gain fittings: a hob and
      // wall cupboards from two units on, a metal basin at three.
      const int n = type == T::Kitchen1 ? 1 : type == T::Kitchen2 ? 2 : 3;
      const float w = 0.8f * n;
      k.Box({0, 0.43f, 0}, {w, 0.86f, 0.6f}, kWhite).Box({0, 0.88f, 0.02f}, {w + 0.02f, 0.04f, 0.64f}, kDark);
      for (int i = 0; i < n; ++i) {
        // Centre of unit i, counted from the left end. For n = 3 and w = 2.4 this gives -0.8, 0
        // and 0.8.
        const float x = -w * 0.5f + 0.4f + 0.8f * i;
        k.Box({x, 0.45f, 0.301f}, {0.7f, 0.7f, 0.01f}, Shade(kWhite, 0.9f)).Box({x + 0.25f, 0.75f, 0.31f}, {0.15f, 0.03f, 0.03f}, kMetal);
      }
      // i % 2 and i / 2 lay the plates out two by two on the leftmost unit. Their undersides rest
      // at 0.9, the top of the worktop.
      if (n >= 2) for (int i = 0; i < 4; ++i) k.Cyl({-w * 0.5f + 0.25f + 0.3f * (i % 2), 0.905f, -0.1f + 0.25f * (i / 2)}, 0.2f, 0.01f, kDark);
      if (n >= 3) k.Box({w * 0.5f - 0.4f, 0.89f, 0}, {0.5f, 0.03f, 0.4f}, kMetal);
      // The cupboards reach 1.7 + 0.3 = 2.0, which is why size is 2.0 high from two units on and
      // 0.9 for one.
      if (n >= 2) k.Box({0, 1.7f, -0.15f}, {w, 0.6f, 0.3f}, kWhite);
      size = {w, n >= 2 ? 2.0f : 0.9f, 0.64f};
      break;
    }
    case T::Rack:
      for (int i = 0; i < 4; ++i) k.Box({0, 0.05f + 0.6f * i, 0}, {1.2f, 0.04f, 0.5f}, kMetal);
      Legs4(k, 1.2f, 0.5f, 1.9f, 0.05f, kDark);
      for (int i = 0; i < 4; ++i) k.Box({-0.35f + 0.35f * (i % 3), 0.25f + 0.6f * i, 0}, {0.3f, 0.3f, 0.3f}, {0.75f, 0.6f, 0.4f});
      size = {1.2f, 1.9f, 0.5f};
      break;
    case T::Shower:
      k.Box({0, 0.05f, 0}, {0.9f, 0.1f, 0.9f}, kWhite);
      // Glass closes the +Z and +X sides and the panel below the -Z side; the -X side stays open
      // as the way in.
      k.Box({0, 1.05f, 0.45f}, {0.9f, 2.0f, 0.03f}, kGlass).Box({0.45f, 1.05f, 0}, {0.03f, 2.0f, 0.9f}, kGlass);
      k.Box({0, 1.05f, -0.45f}, {0.9f, 2.1f, 0.05f}, {0.8f, 0.9f, 0.95f});
      k.Cyl({0, 2.0f, -0.35f}, 0.05f, 0.25f, kMetal, {90, 0, 0}).Cyl({0, 1.95f, -0.2f}, 0.22f, 0.05f, kMetal);
      size = {0.9f, 2.1f, 0.9f};
      break;
    case T::Table1:
      k.Box({0, 0.75f, 0}, {1.2f, 0.06f, 0.8f}, kWood);
      Legs4(k, 1.2f, 0.8f, 0.72f, 0.07f, kDarkWood);
      size = {1.2f, 0.78f, 0.8f};
      break;
    case T::Table2:
      k.Cyl({0, 0.76f, 0}, 1.0f, 0.05f, kWhite).Cyl({0, 0.38f, 0}, 0.08f, 0.74f, kMetal).Cyl({0, 0.02f, 0}, 0.5f, 0.04f, kMetal);
      size = {1.0f, 0.79f, 1.0f};
      break;
    case T::Toilet:
      k.Box({0, 0.2f, 0.05f}, {0.38f, 0.4f, 0.45f}, kWhite).CylXZ({0, 0.42f, 0.12f}, 0.42f, 0.52f, 0.06f, kWhite);
      k.Box({0, 0.65f, -0.2f}, {0.45f, 0.45f, 0.2f}, kWhite).Box({0, 0.9f, -0.2f}, {0.48f, 0.04f, 0.22f}, Shade(kWhite, 0.9f));
      size = {0.48f, 0.92f, 0.7f};
      break;
    case T::Tv:
      // The picture's front lies at 0.0335, a little ahead of the case at 0.03, so the case does
      // not hide it.
      k.Box({0, 0.55f, 0}, {1.2f, 0.7f, 0.06f}, kDark).Box({0, 0.55f, 0.031f}, {1.1f, 0.6f, 0.005f}, {0.2f, 0.35f, 0.5f});
      k.Box({0, 0.1f, 0}, {0.08f, 0.2f, 0.06f}, kDark).Box({0, 0.01f, 0}, {0.4f, 0.02f, 0.25f}, kDark);
      size = {1.2f, 0.9f, 0.25f};
      break;
    case T::TvRack:
      k.Box({0, 0.25f, 0}, {1.8f, 0.5f, 0.45f}, kDarkWood);
      k.Box({-0.45f, 0.25f, 0.226f}, {0.8f, 0.4f, 0.005f}, Shade(kDarkWood, 0.7f)).Box({0.45f, 0.25f, 0.226f}, {0.8f, 0.4f, 0.005f}, Shade(kDarkWood, 0.7f));
      size = {1.8f, 0.5f, 0.45f};
      break;
    case T::BoxingRing: {
      k.Box({0, 0.5f, 0}, {6, 1.0f, 6}, {0.25f, 0.3f, 0.55f}).Box({0, 1.01f, 0}, {5.8f, 0.02f, 5.8f}, {0.85f, 0.85f, 0.88f});
      // Indexed like the loop below: entries 0 and 1 are the two posts at +Z, red at -X and blue
      // at +X, and the white ones stand at -Z.
      const Color posts[4] = {kRed, {0.2f, 0.35f, 0.85f}, kWhite, kWhite};
      for (int i = 0; i < 4; ++i) k.Cyl({(i % 2 ? 2.8f : -2.8f), 1.7f, (i < 2 ? 2.8f : -2.8f)}, 0.18f, 1.4f, posts[i]);
      for (int r = 0; r < 3; ++r) {
        // Ropes hang at 1.4, 1.75 and 2.1, between the floor at about 1.0 and the post tops at
        // 2.4. They run from post centre to post centre, 2 * 2.8 = 5.6.
        const float y = 1.4f + 0.35f * r;
        k.Box({0, y, 2.8f}, {5.6f, 0.05f, 0.05f}, kRed).Box({0, y, -2.8f}, {5.6f, 0.05f, 0.05f}, kRed);
        k.Box({2.8f, y, 0}, {0.05f, 0.05f, 5.6f}, kWhite).Box({-2.8f, y, 0}, {0.05f, 0.05f, 5.6f}, kWhite);
      }
      size = {6, 2.4f, 6};
      break;
    }
    case T::Cauldron:
      k.Ball({0, 0.55f, 0}, {1.3f, 1.0f, 1.3f}, kDark).Cyl({0, 1.0f, 0}, 1.15f, 0.1f, Shade(kDark, 1.4f));
      k.Cyl({0, 1.02f, 0}, 1.0f, 0.05f, {0.35f, 0.9f, 0.3f});  // the brew
      k.Ball({0.2f, 1.08f, 0.1f}, {0.2f, 0.12f, 0.2f}, {0.55f, 1.0f, 0.45f});
      // The middle leg goes to the back and the outer two to the front, forming a tripod.
      for (int i = 0; i < 3; ++i) k.Box({(i - 1) * 0.4f, 0.08f, (i == 1 ? -0.35f : 0.25f)}, {0.1f, 0.2f, 0.1f}, kDark);
      size = {1.3f, 1.1f, 1.3f};
      break;
    // This return comes before AttachTo, so a caller may try another builder on the same root.
    default: return std::nullopt;
  }
  k.AttachTo(root);
  // The assignment replaces whatever the caller's vector held.
  if (parts) *parts = k.Parts();
  return size;
}
