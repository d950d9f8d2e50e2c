/*
 * Adds the line to its scene's RenderWorld while enabled and converts its points to world space on
 * request.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace eng {

void LineRenderer::OnEnable() { GetScene()->System<RenderWorld>().Add(this); }
void LineRenderer::OnDisable() { GetScene()->System<RenderWorld>().Remove(this); }

std::vector<Vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return points_;
  std::vector<Vec3> out;
  out.reserve(points_.size());
  // The result holds for the transform at this moment, so a moved object needs a new call.
  for (const Vec3& p : points_) out.push_back(transform().TransformPoint(p));
  return out;
}

}  // namespace eng
