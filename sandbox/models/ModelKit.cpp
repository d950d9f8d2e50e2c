/*
 * Places scaled, turned and coloured copies of four unit primitives into a mesh builder and
 * records the box of each copy alongside. The shape methods all end in AddPart, which keeps mesh
 * and boxes in step, and they return the kit so that calls can be chained. AttachTo comes last,
 * when the parts are complete. The primitives and the material are made on first use and shared by
 * every kit.
 */
#include "sandbox/models/ModelKit.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"

using eng::Color;
using eng::Vec3;

namespace {
// Primitives are made once: every model appends transformed copies of them.
const eng::Mesh& BoxMesh() {
  // Each call returns the same object, which AddPart relies on when it compares addresses.
  static const eng::MeshPtr m = eng::Mesh::Box();
  return *m;
}
const eng::Mesh& CylMesh() {
  static const eng::MeshPtr m = eng::Mesh::Cylinder(10);
  return *m;
}
const eng::Mesh& BallMesh() {
  static const eng::MeshPtr m = eng::Mesh::Sphere(10, 6);
  return *m;
}
const eng::Mesh& ConeMesh() {
  static const eng::MeshPtr m = eng::Mesh::Cone(10);
  return *m;
}

// The bounds of a primitive mesh, as centre and size.
ModelPart Bounds(const eng::Mesh& m) {
  // Starts with the limits reversed so that the first vertex replaces both; the mesh needs at
  // least one vertex.
  Vec3 lo(1e30f), hi(-1e30f);
  for (const auto& v : m.Vertices()) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  ModelPart p;
  p.center = (lo + hi) * 0.5f;
  p.size = hi - lo;
  return p;
}
}  // namespace

void ModelKit::AddPart(const eng::Mesh& primitive, Vec3 pos, Vec3 scale, Color c, Vec3 euler) {
  builder_.Add(primitive, pos, scale, c, euler);
  empty_ = false;
  // Bounds are worked out once per primitive (the four are made once).
  static const ModelPart kBox = Bounds(BoxMesh()), kCyl = Bounds(CylMesh()), kBall = Bounds(BallMesh()),
                         kCone = Bounds(ConeMesh());
  // The primitive is recognised by its address, and whatever is not one of the first three counts
  // as a cone. A fifth primitive needs its own branch here.
  const ModelPart& unit = &primitive == &BoxMesh()    ? kBox
                          : &primitive == &CylMesh()  ? kCyl
                          : &primitive == &BallMesh() ? kBall
                                                      : kCone;
  ModelPart part;
  part.rotation = eng::QuatFromEuler(euler);
  // A primitive's centre need not be its origin, so the offset is scaled, then turned, then moved.
  // A unit centre at y = 0.5, scaled by 2 and turned 180 degrees about Z, ends up 1 below pos.
  part.center = pos + part.rotation * (unit.center * scale);
  // A cylinder of height 0.9 is scaled by 0.45, and its 2 unit height brings the box back to 0.9.
  // The absolute value keeps sizes positive under a mirroring scale.
  part.size = glm::abs(unit.size * scale);
  parts_.push_back(part);
}

ModelKit& ModelKit::Box(Vec3 pos, Vec3 size, Color c, Vec3 euler) {
  AddPart(BoxMesh(), pos, size, c, euler);
  return *this;
}

ModelKit& ModelKit::Cyl(Vec3 pos, float diameter, float height, Color c, Vec3 euler) {
  return CylXZ(pos, diameter, diameter, height, c, euler);
}

ModelKit& ModelKit::CylXZ(Vec3 pos, float dx, float dz, float height, Color c, Vec3 euler) {
  // The primitive cylinder is 2 tall and 1 wide.
  AddPart(CylMesh(), pos, Vec3(dx, height * 0.5f, dz), c, euler);
  return *this;
}

ModelKit& ModelKit::Ball(Vec3 pos, Vec3 size, Color c, Vec3 euler) {
  AddPart(BallMesh(), pos, size, c, euler);
  return *this;
}

ModelKit& ModelKit::Cone(Vec3 pos, float diameter, float height, Color c, Vec3 euler) {
  AddPart(ConeMesh(), pos, Vec3(diameter, height, diameter), c, euler);
  return *this;
}

ModelKit& ModelKit::Wheel(Vec3 pos, float diameter, float width, Color c) {
  Cyl(pos, diameter, width, c, Vec3(0, 0, 90));
  // The hub is a tenth wider than the tyre, so it shows on both sides: for width 0.2 it sticks out
  // 0.01 each way.
  return Cyl(pos, diameter * 0.45f, width * 1.1f, Shade(c, 2.2f), Vec3(0, 0, 90));
}

void ModelKit::AttachTo(eng::GameObject& go) const {
  if (empty_) return;
  go.AddComponent<eng::MeshRenderer>(Build(), ModelMaterial());
}

eng::MaterialPtr ModelMaterial() {
  // One shared instance: changing it changes every model that uses it.
  static const eng::MaterialPtr m = std::make_shared<eng::Material>(Color::White(), "ModelVertexColour");
  return m;
}

// A k above 1 lightens, and the clamp stops bright channels at 1: 0.16 at 2.2 gives 0.352, while
// 0.95 gives 1.
Color Shade(Color c, float k) {
  return {std::clamp(c.r * k, 0.f, 1.f), std::clamp(c.g * k, 0.f, 1.f), std::clamp(c.b * k, 0.f, 1.f), c.a};
}

// Alpha is blended too. t is not clamped, so a value outside 0..1 runs past the two colours.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
