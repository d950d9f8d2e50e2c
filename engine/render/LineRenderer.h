#pragma once
// A line through 2..N points drawn as a flat ribbon turned towards the camera: beams, the
// physics-gun rope, aiming lasers. Width and colour blend from the start to the end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace eng {

class LineRenderer : public Component {
 public:
  /// Points in world space (or in the object's space when useWorldSpace is false).
  void SetPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  const std::vector<Vec3>& Positions() const { return points_; }
  int PositionCount() const { return int(points_.size()); }
  /// Grows (new points at the origin) or shrinks the point list; 0 hides the line.
  void SetPositionCount(int n) { points_.resize(size_t(n < 0 ? 0 : n)); }
  /// Sets point i when it exists (out-of-range indices are ignored).
  void SetPosition(int i, const Vec3& p) {
    if (i >= 0 && i < int(points_.size())) points_[size_t(i)] = p;
  }
  Vec3 GetPosition(int i) const { return i >= 0 && i < int(points_.size()) ? points_[size_t(i)] : Vec3(0); }

  bool useWorldSpace = true;
  float startWidth = 0.05f, endWidth = 0.05f;
  Color startColor = Color::White(), endColor = Color::White();
  /// Optional: its texture (tiled along the line by material->tiling.x) and blend mode.
  MaterialPtr material;

  /// The points in world space.
  std::vector<Vec3> WorldPoints() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  int slot_ = -1;
  std::vector<Vec3> points_;
};

}  // namespace eng
