/*
 * Registers cameras with the scene's RenderWorld, picks the main one and converts between world
 * space and pixels. ViewMatrix and ProjectionMatrix feed both conversions, so a picking ray and a
 * projected point agree with each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace eng {

void Camera::OnEnable() { GetScene()->System<RenderWorld>().Add(this); }
void Camera::OnDisable() { GetScene()->System<RenderWorld>().Remove(this); }

// A tagged camera wins even if it draws into a texture; untagged ones count only when they draw to
// the screen.
Camera* Camera::Main(Scene& scene) {
  RenderWorld* world = scene.FindSystem<RenderWorld>();
  if (!world) return nullptr;
  Camera* tagged = nullptr;
  Camera* screen = nullptr;
  for (Camera* c : world->Cameras()) {
    // The lowest depth wins, and equal depths fall back to the lower instance id, so the result
    // does not depend on list order.
    auto better = [&](Camera* cur) {
      return !cur || c->depth < cur->depth || (c->depth == cur->depth && c->InstanceId() < cur->InstanceId());
    };
    if (c->gameObject()->CompareTag("MainCamera")) {
      if (better(tagged)) tagged = c;
    } else if (!c->targetTexture && better(screen)) {
      screen = c;
    }
  }
  return tagged ? tagged : screen;
}

int Camera::PixelWidth() const { return targetTexture ? targetTexture->Width() : Screen::Width(); }
int Camera::PixelHeight() const { return targetTexture ? targetTexture->Height() : Screen::Height(); }

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Built from position and rotation alone, so scaling the object does not distort the view.
  Mat4 world = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  // Keeps the matrix finite: a near plane of 0 becomes 0.0001, and a far plane at or before the
  // near one is moved just beyond it.
  float n = std::max(1e-4f, nearClip), f = std::max(n * 1.001f, farClip);
  float fov = std::clamp(fieldOfView, 1.f, 179.f);
  return glm::perspectiveLH_NO(glm::radians(fov), Aspect(), n, f);
}

// On an 800 pixel wide target, x = 400 maps to 0 and x = 800 to 1 before the inverse is applied.
Ray Camera::ScreenPointToRay(Vec2 px) const {
  float w = float(PixelWidth()), h = float(PixelHeight());
  // Pixel to normalised device coordinates, then back through the inverse view-projection.
  Vec2 ndc(px.x / w * 2.f - 1.f, px.y / h * 2.f - 1.f);
  Mat4 inv = glm::inverse(ViewProjection());
  Vec4 nearP = inv * Vec4(ndc, -1, 1), farP = inv * Vec4(ndc, 1, 1);
  Vec3 a = Vec3(nearP) / nearP.w, b = Vec3(farP) / farP.w;
  Ray r;
  r.origin = a;
  Vec3 d = b - a;
  float len = glm::length(d);
  r.direction = len > 1e-9f ? d / len : transform().Forward();
  return r;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec4 clip = ViewProjection() * Vec4(world, 1);
  float depth = CameraSpaceDepth(world);
  // A point in the camera's own plane has no projection, so x and y are returned as 0.
  if (std::fabs(clip.w) < 1e-9f) return {0, 0, depth};
  Vec3 ndc = Vec3(clip) / clip.w;
  // Behind the camera w is negative and x and y come out mirrored, so check the depth before using
  // them.
  return {(ndc.x + 1) * 0.5f * PixelWidth(), (ndc.y + 1) * 0.5f * PixelHeight(), depth};
}

float Camera::CameraSpaceDepth(const Vec3& world) const {
  return glm::dot(world - transform().Position(), transform().Forward());
}

}  // namespace eng
