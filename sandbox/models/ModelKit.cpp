#include "sandbox/models/ModelKit.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"

using eng::Color;
using eng::Vec3;

namespace {
// Primitives are made once: every model appends transformed copies of them.
const eng::Mesh& BoxMesh() {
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
}  // namespace

ModelKit& ModelKit::Box(Vec3 pos, Vec3 size, Color c, Vec3 euler) {
  builder_.Add(BoxMesh(), pos, size, c, euler);
  empty_ = false;
  return *this;
}

ModelKit& ModelKit::Cyl(Vec3 pos, float diameter, float height, Color c, Vec3 euler) {
  return CylXZ(pos, diameter, diameter, height, c, euler);
}

ModelKit& ModelKit::CylXZ(Vec3 pos, float dx, float dz, float height, Color c, Vec3 euler) {
  // The primitive cylinder is 2 tall and 1 wide.
  builder_.Add(CylMesh(), pos, Vec3(dx, height * 0.5f, dz), c, euler);
  empty_ = false;
  return *this;
}

ModelKit& ModelKit::Ball(Vec3 pos, Vec3 size, Color c, Vec3 euler) {
  builder_.Add(BallMesh(), pos, size, c, euler);
  empty_ = false;
  return *this;
}

ModelKit& ModelKit::Cone(Vec3 pos, float diameter, float height, Color c, Vec3 euler) {
  builder_.Add(ConeMesh(), pos, Vec3(diameter, height, diameter), c, euler);
  empty_ = false;
  return *this;
}

ModelKit& ModelKit::Wheel(Vec3 pos, float diameter, float width, Color c) {
  Cyl(pos, diameter, width, c, Vec3(0, 0, 90));
  return Cyl(pos, diameter * 0.45f, width * 1.1f, Shade(c, 2.2f), Vec3(0, 0, 90));
}

void ModelKit::AttachTo(eng::GameObject& go) const {
  if (empty_) return;
  go.AddComponent<eng::MeshRenderer>(Build(), ModelMaterial());
}

eng::MaterialPtr ModelMaterial() {
  static const eng::MaterialPtr m = std::make_shared<eng::Material>(Color::White(), "ModelVertexColour");
  return m;
}

Color Shade(Color c, float k) {
  return {std::clamp(c.r * k, 0.f, 1.f), std::clamp(c.g * k, 0.f, 1.f), std::clamp(c.b * k, 0.f, 1.f), c.a};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
