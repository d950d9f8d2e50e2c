/*
 * Expands the JSON items of a map layout into flat lists of primitives, markers and mazes.
 * ExpandList feeds each item to ExpandItem, which picks a handler by the item's key; Use, Repeat,
 * Group and Scatter call ExpandItem again for their children, one level deeper. Primitives from
 * these handlers are appended through Add, which checks size and count. Handlers that place their
 * content as a whole note the list lengths first, append around the origin, then call Transform on
 * the new tail, so inner placements are applied before outer ones. Bad input throws a LayoutError
 * carrying the path of the item or field, and whatever was appended before the throw stays in the
 * lists.
 */
#include "core/level/layout/LayoutExpander.h"

#include "engine/core/JsonNumbers.h"

#include <algorithm>
#include <cmath>

#include "core/level/layout/LayoutRandom.h"
#include "core/level/layout/MazeGenerator.h"

using eng::Vec2;
using eng::Vec3;

namespace {

// Top-level items are depth 0 and the check is "greater than", so nesting down to depth 8 passes
// and depth 9 throws. This is what ends a prefab that uses itself.
constexpr int kMaxDepth = 8;

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for non-ASCII text.
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Matches without regard to case, so "wall" and "Wall" give the same value. Text that matches no
// label throws, with the offending text in the message.
template <class E>
E ParseLabel(const std::string& text, const std::string& path, const char* what) {
  for (const auto& e : eng::EnumEntries<E>())
    if (Lower(std::string(e.label)) == Lower(text)) return e.value;
  throw LayoutError(path, std::string("unknown ") + what + " '" + text + "'");
}

// Yaw in degrees of a direction on the ground, measured from +z towards +x: (0, 1) gives 0 and (1,
// 0) gives 90. TurnY turns the same way, so a piece built along z and given this yaw lies along
// the direction.
float YawOf(float dx, float dz) { return glm::degrees(std::atan2(dx, dz)); }

// Rotates about the vertical axis and leaves y alone. With yaw 90 the point (0, 0, 1) becomes (1,
// 0, 0).
Vec3 TurnY(const Vec3& v, float yawDeg) {
  float r = glm::radians(yawDeg), c = std::cos(r), s = std::sin(r);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

LayoutExpander::LayoutExpander(MapLayout& out, const std::map<std::string, const LayoutJsonValue*>& prefabs)
    : out_(out), prefabs_(prefabs) {}

void LayoutExpander::ExpandList(const LayoutJsonValue& items, const std::string& path) {
  if (!items.is_array()) throw LayoutError(path, "expected an array of items");
  for (size_t i = 0; i < items.size(); ++i) ExpandItem(items[i], path + "[" + std::to_string(i) + "]", 0);
}

// The order of the tests decides which handler runs when an item carries several of the keys:
// shape first, then marker, use and generate.
void LayoutExpander::ExpandItem(const LayoutJsonValue& item, const std::string& path, int depth) {
  if (depth > kMaxDepth) throw LayoutError(path, "items nested too deeply (a prefab using itself?)");
  LayoutFields f(item, path);
  // The size test limits this to objects with nothing but a comment; an item that has a comment
  // beside other keys is expanded as usual.
  if (f.Has("comment") && item.size() == 1) return;  // a note between items
  if (f.Has("shape")) {
    Primitive(f);
  } else if (f.Has("marker")) {
    Marker(f);
  } else if (f.Has("use")) {
    Use(f, depth);
  } else if (f.Has("generate")) {
    std::string kind = f.String("generate");
    if (kind == "repeat") Repeat(f, depth);
    else if (kind == "group") Group(f, depth);
    else if (kind == "scatter") Scatter(f, depth);
    else if (kind == "maze") Maze(f, depth);
    else if (kind == "building") Building(f);
    else if (kind == "room") Room(f);
    else if (kind == "fence") Fence(f);
    else if (kind == "tree") Tree(f, false);
    else if (kind == "pine") Tree(f, true);
    else if (kind == "dune") Dune(f);
    else throw LayoutError(f.PathOf("generate"), "unknown generator '" + kind + "'");
  } else {
    throw LayoutError(path, "expected one of shape, marker, use or generate");
  }
  // Has to come after the handler, which is where the item's fields are read.
  f.RejectUnknown();
  if (out_.primitives.size() > kMaxPrimitives)
    throw LayoutError(path, "more than " + std::to_string(kMaxPrimitives) + " primitives");
}

// Appends one primitive with the given basics; callers set tag, rotation or collider on the
// returned reference. That reference points into the vector, so it must not be used after the next
// Add, which may reallocate.
MapPrimitive& LayoutExpander::Add(const std::string& path, PrimitiveShape shape, Vec3 position, Vec3 size,
                                  eng::Color color, MapLayer layer) {
  bool flat = shape == PrimitiveShape::Plane;
  // Written as a negated "all good" test so that NaN is refused too. A plane may have a height of
  // 0, the other shapes may not.
  if (!(size.x > 0 && size.z > 0 && (size.y > 0 || (flat && size.y >= 0))))
    throw LayoutError(path, "sizes must be greater than 0");
  if (shape == PrimitiveShape::Capsule && size.y < size.x)
    throw LayoutError(path, "a capsule is at least as tall as it is wide");
  // Checked before every primitive, so no generator grows the list far past the cap.
  if (out_.primitives.size() >= kMaxPrimitives)
    throw LayoutError(path, "more than " + std::to_string(kMaxPrimitives) + " primitives");
  MapPrimitive p;
  p.shape = shape;
  p.position = position;
  p.size = size;
  p.color = color;
  p.layer = layer;
  // A default that follows the layer; Primitive overrides it when the item says otherwise.
  p.walkable = layer == MapLayer::Ground;
  out_.primitives.push_back(p);
  return out_.primitives.back();
}

void LayoutExpander::Primitive(LayoutFields& f) {
  PrimitiveShape shape = ParseLabel<PrimitiveShape>(f.String("shape"), f.PathOf("shape"), "shape");
  Vec3 position = f.Vec3("position");
  Vec3 size = f.Vec3("size");
  eng::Color color = f.Color("color", out_.palette);
  MapLayer layer = ParseLabel<MapLayer>(f.String("layer", "Wall"), f.PathOf("layer"), "layer");
  // The path handed over is that of "size", so a refused size is reported at the field that caused
  // it.
  MapPrimitive& p = Add(f.PathOf("size"), shape, position, size, color, layer);
  p.rotation = f.Vec3("rotation", Vec3(0));
  p.collider = f.Bool("collider", true);
  p.trigger = f.Bool("trigger", false);
  p.walkable = f.Bool("walkable", layer == MapLayer::Ground);
  p.visible = f.Bool("visible", true);
  p.tag = f.String("tag", "");
  if (p.trigger && !p.collider) throw LayoutError(f.PathOf("trigger"), "a trigger needs collider true");
}

void LayoutExpander::Marker(LayoutFields& f) {
  MapMarker m;
  m.name = f.String("marker");
  if (m.name.empty()) throw LayoutError(f.PathOf("marker"), "empty marker name");
  m.position = f.Vec3("position");
  m.yaw = f.Float("yaw", 0);
  out_.markers.push_back(m);
}

// Places a prefab: its items are expanded around the origin, then scaled, turned and moved
// together. With scale 2, yaw 90 and position (10, 0, 0), a child at (0, 0, 1) goes to (0, 0, 2),
// then (2, 0, 0), and ends at (12, 0, 0).
void LayoutExpander::Use(LayoutFields& f, int depth) {
  std::string name = f.String("use");
  auto it = prefabs_.find(name);
  if (it == prefabs_.end()) throw LayoutError(f.PathOf("use"), "unknown prefab '" + name + "'");
  // The list lengths before expansion mark where this prefab's own output starts, so Transform
  // leaves earlier items where they are.
  size_t p0 = out_.primitives.size(), m0 = out_.markers.size();
  const LayoutJsonValue& items = *it->second;
  // Errors inside a prefab are reported under the prefab's name rather than under the item that
  // uses it.
  for (size_t i = 0; i < items.size(); ++i)
    ExpandItem(items[i], "prefabs." + name + "[" + std::to_string(i) + "]", depth + 1);
  float s = f.Float("scale", 1);
  if (!(s > 0)) throw LayoutError(f.PathOf("scale"), "must be greater than 0");
  Transform(p0, m0, Vec3(s), f.Float("yaw", 0), f.Vec3("position", Vec3(0)));
}

// Copies one item along a line or in a grid. A plain count of 4 with step (1, 0, 1) puts copies at
// (0, 0, 0), (1, 0, 1), (2, 0, 2) and (3, 0, 3). A count of [3, 1, 2] with step (2, 0, 5) gives x
// of 0, 2 and 4 for each z of 0 and 5, six copies in all.
void LayoutExpander::Repeat(LayoutFields& f, int depth) {
  const LayoutJsonValue& countValue = f.Need("count");
  int n[3] = {1, 1, 1};
  Vec3 step = f.Vec3("step");
  bool grid = countValue.is_array();
  if (grid) {
    Vec3 c = f.Vec3("count");
    for (int i = 0; i < 3; ++i) {
      // The range is tested on the float because converting a value too large for int is
      // undefined.
      if (!(c[i] >= 1 && c[i] <= 10000)) throw LayoutError(f.PathOf("count"), "expected 1 to 10000 copies");
      n[i] = int(c[i]);
    }
    // The conversion drops fractions, so 2.5 became 2 and no longer equals its source.
    if (c != Vec3(n[0], n[1], n[2])) throw LayoutError(f.PathOf("count"), "expected whole numbers");
  } else {
    n[0] = f.Int("count");
  }
  // Each axis may pass alone while the product does not; 10000 on all three is 10^12, which is why
  // the product is taken in 64 bits.
  if (n[0] < 1 || n[1] < 1 || n[2] < 1 || int64_t(n[0]) * n[1] * n[2] > 10000)
    throw LayoutError(f.PathOf("count"), "expected 1 to 10000 copies");
  const LayoutJsonValue& item = f.Need("item");
  for (int iz = 0; iz < n[2]; ++iz)
    for (int iy = 0; iy < n[1]; ++iy)
      for (int ix = 0; ix < n[0]; ++ix) {
        size_t p0 = out_.primitives.size(), m0 = out_.markers.size();
        // The item is expanded afresh for each copy, not cloned. A scatter inside it starts from
        // its own seed each time.
        ExpandItem(item, f.PathOf("item"), depth + 1);
        Vec3 offset = grid ? Vec3(ix * step.x, iy * step.y, iz * step.z) : step * float(ix);
        Transform(p0, m0, Vec3(1), 0, offset);
      }
}

// Like Use without a prefab or scale: children are written relative to the group and then turned
// and moved as one.
void LayoutExpander::Group(LayoutFields& f, int depth) {
  size_t p0 = out_.primitives.size(), m0 = out_.markers.size();
  const LayoutJsonValue& items = f.Need("items");
  if (!items.is_array()) throw LayoutError(f.PathOf("items"), "expected an array of items");
  for (size_t i = 0; i < items.size(); ++i)
    ExpandItem(items[i], f.PathOf("items") + "[" + std::to_string(i) + "]", depth + 1);
  Transform(p0, m0, Vec3(1), f.Float("yaw", 0), f.Vec3("position", Vec3(0)));
}

// Throws random points into a rectangle and keeps those that clear the avoid rectangles and the
// spacing to points already kept. The Vec2 values here hold x and z, so their y is the map's z.
void LayoutExpander::Scatter(LayoutFields& f, int depth) {
  LayoutRandom rng(uint64_t(f.Int("seed")));
  int count = f.Int("count");
  if (count < 0 || count > 5000) throw LayoutError(f.PathOf("count"), "expected 0 to 5000");
  LayoutFields area(f.Need("area"), f.PathOf("area"));
  Vec2 amin = area.Vec2("min"), amax = area.Vec2("max");
  area.RejectUnknown();
  if (!(amin.x < amax.x && amin.y < amax.y)) throw LayoutError(f.PathOf("area"), "min must be below max");
  float y = f.Float("y", 0);
  float spacing = f.Float("spacing", 0);
  Vec2 yawRange = f.Vec2("yaw", Vec2(0, 360));
  float tilt = f.Float("tilt", 0);
  Vec2 scale = f.Vec2("scale", Vec2(1, 1));
  Vec3 stretch = f.Vec3("stretch", Vec3(1));
  if (!(scale.x > 0 && scale.y >= scale.x)) throw LayoutError(f.PathOf("scale"), "expected 0 < min <= max");
  std::vector<std::pair<Vec2, Vec2>> avoid;
  if (const LayoutJsonValue* av = f.Find("avoid")) {
    if (!av->is_array()) throw LayoutError(f.PathOf("avoid"), "expected an array of {min, max}");
    for (size_t i = 0; i < av->size(); ++i) {
      LayoutFields r((*av)[i], f.PathOf("avoid") + "[" + std::to_string(i) + "]");
      avoid.push_back({r.Vec2("min"), r.Vec2("max")});
      r.RejectUnknown();
    }
  }
  const LayoutJsonValue& item = f.Need("item");
  std::vector<Vec2> placed;
  // The cap of 40 tries per wanted copy ends the loop when the area is too full; fewer copies than
  // count are then placed, without an error.
  for (int tries = 0; int(placed.size()) < count && tries < count * 40; ++tries) {
    Vec2 p(rng.Range(amin.x, amax.x), rng.Range(amin.y, amax.y));
    // Every try draws the same numbers whether or not it is kept, so the layout is stable.
    float yaw = rng.Range(yawRange.x, yawRange.y);
    float s = rng.Range(scale.x, scale.y);
    // Each axis gets its own factor between 1 and its stretch, later multiplied by the common
    // scale. A stretch of (1, 2, 1) with s at 1.5 makes the item 1.5 to 3 times as tall and leaves
    // its width at 1.5.
    Vec3 st(rng.Range(1, stretch.x), rng.Range(1, stretch.y), rng.Range(1, stretch.z));
    Vec2 tiltXZ(rng.Range(-tilt, tilt), rng.Range(-tilt, tilt));
    bool ok = true;
    for (auto& [mn, mx] : avoid)
      if (p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y) ok = false;
    for (const Vec2& q : placed)
      if (ok && glm::distance(p, q) < spacing) ok = false;
    // A refused point still uses up a try, and nothing has been appended for it yet.
    if (!ok) continue;
    placed.push_back(p);
    size_t p0 = out_.primitives.size(), m0 = out_.markers.size();
    ExpandItem(item, f.PathOf("item"), depth + 1);
    // Tilt is added before Transform, so the yaw then turns pieces that are already tilted. The
    // tail from p0 holds just this copy's primitives.
    if (tilt > 0)
      for (size_t i = p0; i < out_.primitives.size(); ++i) out_.primitives[i].rotation += Vec3(tiltXZ.x, 0, tiltXZ.y);
    Transform(p0, m0, st * s, yaw, Vec3(p.x, y, p.y));
  }
}

// Carves a grid of cells and turns the remaining cell sides into wall boxes. The origin is the
// corner with the lowest x and z, and the maze extends from it towards +x and +z.
void LayoutExpander::Maze(LayoutFields& f, int depth) {
  // The maze's origin is also stored in out_.mazes, and Transform moves primitives and markers but
  // not that record. Inside a group or prefab the walls would move away from it.
  if (depth > 0) throw LayoutError(f.Path(), "a maze must be a top-level item");
  uint64_t seed = uint64_t(f.Int("seed"));
  Vec2 cells = f.Vec2("cells");
  if (!(cells.x >= 1 && cells.y >= 1 && cells.x <= 200 && cells.y <= 200))
    throw LayoutError(f.PathOf("cells"), "expected two whole numbers from 1 to 200");
  int nx = int(cells.x), nz = int(cells.y);
  if (Vec2(nx, nz) != cells)
    throw LayoutError(f.PathOf("cells"), "expected two whole numbers from 1 to 200");
  float cs = f.Float("cellSize");
  float h = f.Float("wallHeight");
  float th = f.Float("wallThickness", 0.5f);
  // A wall as thick as a cell would leave no passage, hence cellSize above wallThickness.
  if (!(cs > th && h > 0 && th > 0)) throw LayoutError(f.Path(), "expected cellSize > wallThickness > 0, wallHeight > 0");
  Vec3 o = f.Vec3("origin");
  eng::Color wall = f.Color("wallColor", out_.palette, "wall");
  std::string wallTag = f.String("wallTag", "");

  MazeGrid grid(nx, nz);
  grid.Carve(seed);
  // Loops and rooms change which sides are walls, so both must be finished before the wall runs
  // below are read from the grid.
  grid.OpenLoops(seed, f.Float("loops", 0));
  if (const LayoutJsonValue* rooms = f.Find("rooms")) {
    if (!rooms->is_array()) throw LayoutError(f.PathOf("rooms"), "expected an array of [x0, z0, x1, z1]");
    for (size_t i = 0; i < rooms->size(); ++i) {
      const auto& r = (*rooms)[i];
      // Tests both the type and that the number fits an int; the dereferences below rely on it
      // having passed for all four.
      auto whole = [](const LayoutJsonValue& v) { return v.is_number_integer() && eng::JsonNumber<int>(v).has_value(); };
      if (!r.is_array() || r.size() != 4 || !std::all_of(r.begin(), r.end(), whole))
        throw LayoutError(f.PathOf("rooms") + "[" + std::to_string(i) + "]", "expected 4 whole numbers");
      grid.OpenRoom(*eng::JsonNumber<int>(r[0]), *eng::JsonNumber<int>(r[1]), *eng::JsonNumber<int>(r[2]),
                    *eng::JsonNumber<int>(r[3]));
    }
  }
  const std::string path = f.Path();
  auto wallBox = [&](Vec3 centre, Vec3 size) {
    MapPrimitive& p = Add(path, PrimitiveShape::Box, centre, size, wall, MapLayer::Wall);
    p.tag = wallTag;
  };
  float W = nx * cs, D = nz * cs;
  if (f.Has("floorColor")) {
    eng::Color floor = f.Color("floorColor", out_.palette);
    // The slab is 0.5 thick and centred 0.25 below the origin, so its top is level with the
    // origin. The extra th carries it under the outer halves of the outer walls.
    Add(path, PrimitiveShape::Box, o + Vec3(W / 2, -0.25f, D / 2), Vec3(W + th, 0.5f, D + th), floor, MapLayer::Ground);
  }
  if (f.Has("ceilingColor")) {
    eng::Color ceiling = f.Color("ceilingColor", out_.palette);
    // The underside sits exactly at wall height. Being on Wall, it does not get the walkable
    // default that Ground has.
    MapPrimitive& c = Add(path, PrimitiveShape::Box, o + Vec3(W / 2, h + 0.15f, D / 2), Vec3(W + th, 0.3f, D + th),
                          ceiling, MapLayer::Wall);
    c.tag = "Ceiling";
  }
  // Outer walls in four long pieces.
  wallBox(o + Vec3(W / 2, h / 2, 0), Vec3(W + th, h, th));
  wallBox(o + Vec3(W / 2, h / 2, D), Vec3(W + th, h, th));
  wallBox(o + Vec3(0, h / 2, D / 2), Vec3(th, h, D + th));
  wallBox(o + Vec3(W, h / 2, D / 2), Vec3(th, h, D + th));
  // Inner walls: runs of consecutive wall sides merged into one box each.
  for (int x = 0; x + 1 < nx; ++x)
    for (int z = 0; z < nz;) {
      // Looks for the next wall on the east side of column x. The last column is left out because
      // its east side is the outer wall.
      if (!grid.WallEast(x, z)) {
        ++z;
        continue;
      }
      int z1 = z;
      while (z1 + 1 < nz && grid.WallEast(x, z1 + 1)) ++z1;
      // With cells of 4, thickness 0.5 and a run from z = 1 to z1 = 3, the centre is (1 + 3 + 1) *
      // 4 / 2 = 10 and the length 3 * 4 + 0.5 = 12.5. The box covers 3.75 to 16.25, half a
      // thickness past both ends of the run.
      wallBox(o + Vec3((x + 1) * cs, h / 2, (z + z1 + 1) * cs / 2), Vec3(th, h, (z1 - z + 1) * cs + th));
      z = z1 + 1;
    }
  for (int z = 0; z + 1 < nz; ++z)
    for (int x = 0; x < nx;) {
      // The same merging with the axes swapped; the north side of a cell is the one towards +z.
      if (!grid.WallNorth(x, z)) {
        ++x;
        continue;
      }
      int x1 = x;
      while (x1 + 1 < nx && grid.WallNorth(x1 + 1, z)) ++x1;
      wallBox(o + Vec3((x + x1 + 1) * cs / 2, h / 2, (z + 1) * cs), Vec3((x1 - x + 1) * cs + th, h, th));
      x = x1 + 1;
    }
  out_.mazes.push_back({o, cs, nx, nz});
}

// Builds a body, window bands, a door and a roof around the origin, standing on y = 0, and lets
// Transform carry them to the position and yaw.
void LayoutExpander::Building(LayoutFields& f) {
  const std::string path = f.Path();
  size_t p0 = out_.primitives.size(), m0 = out_.markers.size();
  Vec3 base = f.Vec3("position");
  Vec3 size = f.Vec3("size");
  // Without "floors" a storey is taken as about 3.2 high, so a height of 10 gives 3. Clamping
  // before the conversion keeps the value within int, and a result above 100 is still refused
  // below.
  int floors = f.Int("floors", int(std::clamp(size.y / 3.2f, 1.f, 1000.f)));
  if (floors < 1 || floors > 100) throw LayoutError(f.PathOf("floors"), "expected 1 to 100");
  eng::Color body = f.Color("color", out_.palette, "building");
  eng::Color window = f.Color("windowColor", out_.palette, "window");
  // Without a roof colour the roof is the body's colour, a shade darker.
  eng::Color roof = f.Has("roofColor") ? f.Color("roofColor", out_.palette)
                                       : eng::Color(body.r * 0.8f, body.g * 0.8f, body.b * 0.8f, body.a);
  float yaw = f.Float("yaw", 0);
  Add(path, PrimitiveShape::Box, Vec3(0, size.y / 2, 0), size, body, MapLayer::Wall);
  // One band of windows per storey, wrapped round all four faces.
  float fh = size.y / floors;
  for (int i = 0; i < floors; ++i) {
    // A height of 9 with 3 floors gives fh = 3 and bands centred at 1.65, 4.65 and 7.65, each 1.2
    // high. The extra 0.12 makes them stand 0.06 out of each face; flush with the body they would
    // flicker against it.
    MapPrimitive& w = Add(path, PrimitiveShape::Box, Vec3(0, fh * (i + 0.55f), 0),
                          Vec3(size.x + 0.12f, fh * 0.4f, size.z + 0.12f), window, MapLayer::Default);
    // The body behind already has the collider; the bands and the door are decoration.
    w.collider = false;
  }
  // The door is on the -z face. It reaches 0.1 out, past the 0.06 of the window bands, and takes
  // at most half of the face's width.
  MapPrimitive& door = Add(path, PrimitiveShape::Box, Vec3(0, 1.2f, -size.z / 2 - 0.05f),
                           Vec3(std::min(2.4f, size.x * 0.5f), 2.4f, 0.1f), window, MapLayer::Default);
  door.collider = false;
  // Lies on top of the body with an overhang of 0.2 on each side. The Ground layer makes it
  // walkable.
  Add(path, PrimitiveShape::Box, Vec3(0, size.y + 0.2f, 0), Vec3(size.x + 0.4f, 0.4f, size.z + 0.4f), roof,
      MapLayer::Ground);
  Transform(p0, m0, Vec3(1), yaw, base);
}

void LayoutExpander::Room(LayoutFields& f) {
  // A box of four walls with door gaps; optionally its floor and ceiling slabs.
  const std::string path = f.Path();
  size_t p0 = out_.primitives.size(), m0 = out_.markers.size();
  Vec3 base = f.Vec3("position");
  Vec3 size = f.Vec3("size");
  float th = f.Float("thickness", 0.3f);
  float yaw = f.Float("yaw", 0);
  eng::Color wall = f.Color("color", out_.palette, "wall");
  // The size is the outer size, so two wall thicknesses must leave some room between them.
  if (!(size.x > 2 * th && size.z > 2 * th && size.y > 0)) throw LayoutError(f.PathOf("size"), "too small for its walls");
  struct Door {
    float at, width, height;
  };
  std::map<std::string, std::vector<Door>> doors;
  if (const LayoutJsonValue* dv = f.Find("doors")) {
    if (!dv->is_array()) throw LayoutError(f.PathOf("doors"), "expected an array of doors");
    for (size_t i = 0; i < dv->size(); ++i) {
      LayoutFields d((*dv)[i], f.PathOf("doors") + "[" + std::to_string(i) + "]");
      std::string side = d.String("side");
      if (side != "north" && side != "south" && side != "east" && side != "west")
        throw LayoutError(d.PathOf("side"), "expected north, south, east or west");
      // A door's "at" is measured from the middle of its side, along +x or +z. The default height
      // is capped by the wall, and a door as tall as the wall gets no lintel.
      Door door{d.Float("at", 0), d.Float("width", 1.6f), d.Float("height", std::min(2.4f, size.y))};
      if (!(door.width > 0 && door.height > 0)) throw LayoutError(d.Path(), "width and height must be greater than 0");
      doors[side].push_back(door);
      d.RejectUnknown();
    }
  }
  // Each side runs along `len` centred at `centre`; pieces between door gaps, lintels above them.
  auto side = [&](const std::string& name, Vec3 centre, bool alongX, float len) {
    // A side without doors yields an empty list here, so the last piece call makes one unbroken
    // wall.
    std::vector<Door> ds = doors[name];
    // The cursor below walks from the low end to the high end, so the doors must be in that order.
    std::sort(ds.begin(), ds.end(), [](const Door& a, const Door& b) { return a.at < b.at; });
    float cursor = -len / 2;
    auto piece = [&](float a, float b, float y0, float y1) {
      // Drops slivers as well as empty or negative spans, which arise when doors overlap, touch an
      // end or reach the top.
      if (b - a < 0.01f || y1 - y0 < 0.01f) return;
      float mid = (a + b) / 2;
      Vec3 c = centre + (alongX ? Vec3(mid, 0, 0) : Vec3(0, 0, mid)) + Vec3(0, (y0 + y1) / 2, 0);
      Vec3 s = alongX ? Vec3(b - a, y1 - y0, th) : Vec3(th, y1 - y0, b - a);
      Add(path, PrimitiveShape::Box, c, s, wall, MapLayer::Wall);
    };
    // On a side 6 long and 3 high, a door at 1, 2 wide and 2.4 high, gives a full piece from -3 to
    // 0, a lintel from 0 to 2 between heights 2.4 and 3, and a full piece from 2 to 3.
    for (const Door& d : ds) {
      float a = std::clamp(d.at - d.width / 2, -len / 2, len / 2), b = std::clamp(d.at + d.width / 2, -len / 2, len / 2);
      piece(cursor, a, 0, size.y);
      piece(a, b, d.height, size.y);
      // The maximum keeps a narrow door inside a wider one from pulling the cursor back and
      // walling up the rest of the gap.
      cursor = std::max(cursor, b);
    }
    piece(cursor, len / 2, 0, size.y);
  };
  side("north", Vec3(0, 0, size.z / 2 - th / 2), true, size.x);
  side("south", Vec3(0, 0, -size.z / 2 + th / 2), true, size.x);
  // East and west are shortened by both thicknesses to fit between north and south, so the corners
  // do not overlap.
  side("east", Vec3(size.x / 2 - th / 2, 0, 0), false, size.z - 2 * th);
  side("west", Vec3(-size.x / 2 + th / 2, 0, 0), false, size.z - 2 * th);
  if (f.Has("floorColor"))
    Add(path, PrimitiveShape::Box, Vec3(0, -0.1f, 0), Vec3(size.x, 0.2f, size.z), f.Color("floorColor", out_.palette),
        MapLayer::Ground);
  // The slab rests on the walls. On Ground its top is walkable, unlike the ceiling of a maze.
  if (f.Has("ceilingColor"))
    Add(path, PrimitiveShape::Box, Vec3(0, size.y + 0.1f, 0), Vec3(size.x, 0.2f, size.z),
        f.Color("ceilingColor", out_.palette), MapLayer::Ground);
  Transform(p0, m0, Vec3(1), yaw, base);
}

void LayoutExpander::Fence(LayoutFields& f) {
  const std::string path = f.Path();
  const LayoutJsonValue& pts = f.Need("points");
  if (!pts.is_array() || pts.size() < 2) throw LayoutError(f.PathOf("points"), "expected at least 2 points [x, z]");
  std::vector<Vec2> points;
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto& v = pts[i];
    // The array and length test comes first so that v[0] and v[1] are read only when both exist.
    auto x = v.is_array() && v.size() == 2 ? eng::JsonNumber<float>(v[0]) : std::nullopt;
    auto z = v.is_array() && v.size() == 2 ? eng::JsonNumber<float>(v[1]) : std::nullopt;
    if (!x || !z) throw LayoutError(f.PathOf("points") + "[" + std::to_string(i) + "]", "expected 2 numbers");
    points.push_back({*x, *z});
  }
  // Repeating the first point adds the closing segment. Four closed points have segments 0 to 3,
  // and 3 is the one back to the start, which "gaps" can name too.
  if (f.Bool("closed", false)) points.push_back(points.front());
  float y = f.Float("y", 0), h = f.Float("height", 1.2f), spacing = f.Float("postSpacing", 3);
  if (!(h > 0 && spacing > 0.5f)) throw LayoutError(f.Path(), "expected height > 0 and postSpacing > 0.5");
  eng::Color color = f.Color("color", out_.palette, "fence");
  std::vector<int> gaps;  // segments left open (gates)
  if (const LayoutJsonValue* g = f.Find("gaps")) {
    if (!g->is_array()) throw LayoutError(f.PathOf("gaps"), "expected segment numbers");
    for (const auto& v : *g) {
      auto gap = v.is_number_integer() ? eng::JsonNumber<int>(v) : std::nullopt;
      if (!gap) throw LayoutError(f.PathOf("gaps"), "expected segment numbers");
      gaps.push_back(*gap);
    }
  }
  // The posts are counted before any is made: a long fence with close posts is refused at once
  // instead of after millions of them.
  double totalPosts = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const double len = glm::distance(glm::dvec2(points[i]), glm::dvec2(points[i + 1]));
    // A segment makes one post more than its intervals plus two rails. A length of 10 at a spacing
    // of 3 rounds to 3 intervals, so 4 posts and 2 rails, which is 3 + 3.
    if (std::find(gaps.begin(), gaps.end(), int(i)) == gaps.end()) totalPosts += std::round(len / spacing) + 3;
  }
  if (!(totalPosts <= double(kMaxPrimitives - out_.primitives.size())))
    throw LayoutError(f.Path(), "more than " + std::to_string(kMaxPrimitives) + " primitives");
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    if (std::find(gaps.begin(), gaps.end(), int(i)) != gaps.end()) continue;
    Vec2 a = points[i], b = points[i + 1];
    float len = glm::distance(a, b);
    // Repeated points give a segment without a direction, so it is skipped.
    if (len < 0.01f) continue;
    float yaw = YawOf(b.x - a.x, b.y - a.y);
    // At least one interval, which keeps the division below from being by zero and gives a short
    // segment a post at both ends.
    int posts = std::max(1, int(std::round(len / spacing)));
    // Both ends are included, so the posts beside a gap come from the neighbouring segments.
    for (int k = 0; k <= posts; ++k) {
      Vec2 p = a + (b - a) * (float(k) / posts);
      MapPrimitive& post = Add(path, PrimitiveShape::Box, Vec3(p.x, y + h / 2, p.y), Vec3(0.16f, h, 0.16f), color, MapLayer::Wall);
      post.rotation.y = yaw;
    }
    Vec2 m = (a + b) * 0.5f;
    for (float fr : {0.4f, 0.85f}) {
      // The rail is long in z and YawOf measures from +z, so the yaw alone lays it along the
      // segment. At height 1.2 the rails sit 0.48 and 1.02 above y.
      MapPrimitive& rail =
          Add(path, PrimitiveShape::Box, Vec3(m.x, y + h * fr, m.y), Vec3(0.08f, 0.12f, len), color, MapLayer::Wall);
      rail.rotation.y = yaw;
    }
  }
}

// All proportions are fractions of the height. The base is added to each piece directly, as a tree
// has no yaw of its own and needs no Transform.
void LayoutExpander::Tree(LayoutFields& f, bool pine) {
  const std::string path = f.Path();
  Vec3 base = f.Vec3("position");
  float h = f.Float("height", pine ? 9 : 6);
  if (!(h > 0)) throw LayoutError(f.PathOf("height"), "must be greater than 0");
  eng::Color trunk = f.Color("trunkColor", out_.palette, "trunk");
  eng::Color leaves = f.Color("leafColor", out_.palette, "leaves");
  auto canopy = [&](PrimitiveShape s, Vec3 c, Vec3 size, eng::Color col) {
    MapPrimitive& p = Add(path, s, base + c, size, col, MapLayer::Default);
    // Just the trunk collides, so things can move through the leaves.
    p.collider = false;
  };
  if (pine) {
    float th = 0.3f * h, td = std::max(0.2f, 0.07f * h);
    Add(path, PrimitiveShape::Cylinder, base + Vec3(0, th / 2, 0), Vec3(td, th, td), trunk, MapLayer::Wall);
    // The three cones overlap. For a height of 10 they span 2 to 6.4, 4.2 to 8.2 and 6.4 to 10,
    // and the trunk ends at 3, inside the lowest.
    canopy(PrimitiveShape::Cone, Vec3(0, 0.42f * h, 0), Vec3(0.55f * h, 0.44f * h, 0.55f * h), leaves);
    canopy(PrimitiveShape::Cone, Vec3(0, 0.62f * h, 0), Vec3(0.42f * h, 0.4f * h, 0.42f * h), leaves);
    canopy(PrimitiveShape::Cone, Vec3(0, 0.82f * h, 0), Vec3(0.28f * h, 0.36f * h, 0.28f * h), leaves);
    // The cap shares its tip with the top cone and is slightly wider than that cone at the same
    // level, so it covers it.
    if (f.Has("snowColor"))
      canopy(PrimitiveShape::Cone, Vec3(0, 0.93f * h, 0), Vec3(0.12f * h, 0.14f * h, 0.12f * h),
             f.Color("snowColor", out_.palette));
  } else {
    float th = 0.5f * h, td = std::max(0.2f, 0.08f * h);
    Add(path, PrimitiveShape::Cylinder, base + Vec3(0, th / 2, 0), Vec3(td, th, td), trunk, MapLayer::Wall);
    // This sphere reaches from 0.38 to 0.98 of the height and hides the trunk's top at 0.5. The
    // second, smaller one is set off to the side to break the symmetry.
    canopy(PrimitiveShape::Sphere, Vec3(0, 0.68f * h, 0), Vec3(0.6f * h), leaves);
    canopy(PrimitiveShape::Sphere, Vec3(0.15f * h, 0.85f * h, 0.1f * h), Vec3(0.4f * h), leaves);
  }
}

void LayoutExpander::Dune(LayoutFields& f) {
  // Stacked low slabs, each smaller than the one below and shifted downwind, so the mound has a
  // long windward slope and a short steep lee; every step is low enough to walk up.
  const std::string path = f.Path();
  size_t p0 = out_.primitives.size(), m0 = out_.markers.size();
  Vec3 base = f.Vec3("position");
  Vec3 size = f.Vec3("size");
  float step = f.Float("step", 0.25f);
  float yaw = f.Float("yaw", 0);
  eng::Color sand = f.Color("color", out_.palette, "sand");
  if (!(size.x > 0 && size.y > 0 && size.z > 0 && step > 0.05f)) throw LayoutError(f.Path(), "expected size > 0 and step > 0.05");
  // The height is made of whole steps: 1.1 at a step of 0.25 gives 5 slabs, 1.25 high. The clamp
  // holds the count between 1 and 40.
  int layers = int(std::clamp(std::ceil(size.y / step), 1.f, 40.f));
  for (int k = 0; k < layers; ++k) {
    float t = float(k) / layers;
    // As t stays below 1 the factor stays above 0.15, so no slab shrinks to a size that Add
    // refuses. Halfway up it is about 0.51.
    float shrink = 1.f - 0.85f * std::pow(t, 0.8f);
    float shift = 0.22f * size.z * t;
    Vec3 c(0, (k + 0.5f) * step, shift);
    Vec3 s(size.x * shrink, step, size.z * shrink);
    Add(path, PrimitiveShape::Box, c, s, sand, MapLayer::Ground);
    // A square turned 45 degrees cuts the corners of the slab.
    float d = std::min(s.x, s.z) * 0.8f;
    Add(path, PrimitiveShape::Box, c, Vec3(d, step, d), sand, MapLayer::Ground).rotation.y = 45;
  }
  Transform(p0, m0, Vec3(1), yaw, base);
}

// Applies scale, then yaw, then offset to everything appended since the two given indices.
// Handlers nest by calling this from the inside out, each on a tail that includes what its
// children have already placed.
void LayoutExpander::Transform(size_t firstPrimitive, size_t firstMarker, const Vec3& scale, float yaw,
                               const Vec3& offset) {
  eng::Quat turn = eng::QuatFromEuler(Vec3(0, yaw, 0));
  for (size_t i = firstPrimitive; i < out_.primitives.size(); ++i) {
    MapPrimitive& p = out_.primitives[i];
    p.position = offset + TurnY(p.position * scale, yaw);
    p.size *= scale;
    // Without a turn the angles stay exactly as they were written.
    if (yaw == 0) continue;
    // A piece that is merely turned about y can have the yaws added, as 300 + 90 = 390 wraps to
    // 30. This avoids the rounding of a trip through quaternions and back.
    bool yawOnly = std::fabs(eng::WrapAngle(p.rotation.x)) < 1e-4f && std::fabs(eng::WrapAngle(p.rotation.z)) < 1e-4f;
    // For a tilted piece the new turn stands on the left, so it is applied after the piece's own
    // rotation.
    p.rotation = yawOnly ? Vec3(0, eng::Wrap360(p.rotation.y + yaw), 0)
                         : eng::EulerFromQuat(turn * eng::QuatFromEuler(p.rotation));
  }
  for (size_t i = firstMarker; i < out_.markers.size(); ++i) {
    // Markers have no size and no tilt, so the scale affects just their position and the yaws add
    // up.
    MapMarker& m = out_.markers[i];
    m.position = offset + TurnY(m.position * scale, yaw);
    m.yaw = eng::Wrap360(m.yaw + yaw);
  }
}
