#pragma once
// A small front end over eng::ModelBuilder for the placeable kinds' models: parts are given by
// centre and full size in metres (cylinders and cones stand along Y), so a model reads like a
// list of its pieces. Every part keeps its own colour as vertex colour; the merged mesh draws
// in one call with the shared vertex-colour material.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

/// One part's box in the model's frame: centre, full size and rotation (the bounds of a
/// cylinder, ball or cone part).
struct ModelPart {
  eng::Vec3 center{0};
  eng::Vec3 size{1};
  eng::Quat rotation{1, 0, 0, 0};
};

class ModelKit {
 public:
  /// A box centred at pos with full edge lengths size, turned by euler (degrees).
  ModelKit& Box(eng::Vec3 pos, eng::Vec3 size, eng::Color c, eng::Vec3 euler = eng::Vec3(0));
  /// A cylinder along local Y: full diameter and height.
  ModelKit& Cyl(eng::Vec3 pos, float diameter, float height, eng::Color c, eng::Vec3 euler = eng::Vec3(0));
  /// A cylinder with an elliptical section (diameters dx, dz) along local Y.
  ModelKit& CylXZ(eng::Vec3 pos, float dx, float dz, float height, eng::Color c, eng::Vec3 euler = eng::Vec3(0));
  /// An ellipsoid with full diameters size.
  ModelKit& Ball(eng::Vec3 pos, eng::Vec3 size, eng::Color c, eng::Vec3 euler = eng::Vec3(0));
  /// A cone, apex along local +Y: base diameter and height.
  ModelKit& Cone(eng::Vec3 pos, float diameter, float height, eng::Color c, eng::Vec3 euler = eng::Vec3(0));
  /// A wheel: a short cylinder whose axis is local X.
  ModelKit& Wheel(eng::Vec3 pos, float diameter, float width, eng::Color c);
  /// Every part so far, as a box.
  const std::vector<ModelPart>& Parts() const { return parts_; }
  /// True while no part was added.
  bool Empty() const { return empty_; }
  /// The merged mesh of every part so far.
  eng::MeshPtr Build() const { return builder_.Build(); }
  /// Adds a MeshRenderer with the merged parts to go (nothing when no part was added).
  void AttachTo(eng::GameObject& go) const;

 private:
  void AddPart(const eng::Mesh& primitive, eng::Vec3 pos, eng::Vec3 scale, eng::Color c, eng::Vec3 euler);

  eng::ModelBuilder builder_;
  std::vector<ModelPart> parts_;
  bool empty_ = true;
};

/// The one material every model uses: white and lit, so the vertex colours show as they are.
eng::MaterialPtr ModelMaterial();
/// c with its channels multiplied by k (clamped to 0..1), alpha kept.
eng::Color Shade(eng::Color c, float k);
/// The colour between a and b at t (0..1).
eng::Color Mix(eng::Color a, eng::Color b, float t);
