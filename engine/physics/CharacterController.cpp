/*
 * Moves an upright capsule by shape sweeps rather than by forces. Move first pushes the capsule
 * out of overlaps, then TryMove sweeps it up, sideways and down, with a second try without the
 * step if the first got stuck. Every sweep that hits adds to the shared flags_ and hit lists and
 * leaves its last contact in the lastSweep fields, which TryMove reads to judge a landing. Only
 * when the transform and the body are placed are the hits reported to the object's components.
 */
#include "engine/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
// Contact normals steeper than this (from vertical) count as walls or ceilings, not ground.
constexpr float kGroundNormalY = 0.3f;
}  // namespace

CharacterController::CharacterController() = default;
CharacterController::CharacterController(float radius, float height) : radius_(radius), height_(height) {}
CharacterController::~CharacterController() = default;

void CharacterController::SetCenter(const Vec3& c) {
  center_ = c;
  ShapeChanged();
}
void CharacterController::SetRadius(float r) {
  radius_ = std::max(std::fabs(r), 1e-3f);
  ShapeChanged();
}
void CharacterController::SetHeight(float h) {
  height_ = std::fabs(h);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const Vec3& scale) {
  Vec3 s = glm::abs(scale);
  float r = std::max(radius_ * std::max(s.x, s.z), 1e-3f);
  float cyl = std::max(height_ * s.y - 2 * r, 0.f);
  return std::make_unique<btCapsuleShape>(r, cyl);
}

btCollisionShape& CharacterController::SweepShape() {
  if (!sweepShape_ || sweepRadius_ != radius_ || sweepHeight_ != height_) {
    sweepShape_ = BuildShape(transform().LossyScale());
    sweepRadius_ = radius_;
    sweepHeight_ = height_;
  }
  return *sweepShape_;
}

// Appends to both lists together, so index k in one is the same hit as index k in the other; Move
// relies on that.
void CharacterController::RecordHit(const RaycastHit& h, const Vec3& dir, float length) {
  ControllerColliderHit hit;
  hit.controller = this;
  hit.collider = h.collider;
  hit.rigidbody = h.rigidbody;
  hit.gameObject = h.gameObject;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.moveDirection = dir;
  hit.moveLength = length;
  hits_.push_back(hit);
  hitColliders_.emplace_back(h.collider);
}

// Pushes out along the deepest overlap only, then queries again, because that push may clear or
// create others. Four rounds at most, so a capsule wedged in a tight gap may still overlap
// afterwards.
void CharacterController::Depenetrate(Vec3& pos) {
  std::vector<std::pair<Vec3, float>> pushes;
  for (int iter = 0; iter < 4; ++iter) {
    pushes.clear();
    World()->ControllerPenetrations(*this, SweepShape(), pos, pushes);
    const std::pair<Vec3, float>* deepest = nullptr;
    for (const auto& p : pushes)
      if (p.second > 1e-4f && (!deepest || p.second > deepest->second)) deepest = &p;
    if (!deepest) return;
    pos += deepest->first * (deepest->second + 1e-3f);
  }
}

// Sweeps the capsule centre from pos and returns where it ends. With slide, the blocked rest of
// the motion is bent along the surface and swept again, up to four sweeps; without it the first
// hit ends the move.
Vec3 CharacterController::SweepMove(const Vec3& pos, const Vec3& delta, bool slide, bool horizontalPhase) {
  Vec3 p = pos;
  Vec3 remaining = delta;
  lastSweepHit_ = false;
  const float walkableY = std::cos(glm::radians(slopeLimit_));
  for (int iter = 0; iter < (slide ? 4 : 1); ++iter) {
    float len = glm::length(remaining);
    if (len < 1e-6f) break;
    RaycastHit h;
    float frac = 1;
    if (!World()->SweepController(*this, SweepShape(), p, p + remaining, &h, &frac)) {
      p += remaining;
      break;
    }
    // Stops short by the skin width, measured along the path: length 0.1, hit at 0.5 and skin 0.02
    // give 0.5 - 0.2 = 0.3, a move of 0.03. The clamp stops a close hit from moving it backwards.
    p += remaining * std::max(frac - skinWidth_ / len, 0.f);
    Vec3 n = h.normal;
    // Turned against the motion, because the sign of n.y decides between ground and ceiling below.
    if (glm::dot(n, remaining) > 0) n = -n;
    RecordHit(h, remaining / len, len);
    lastSweepHit_ = true;
    lastSweepNormal_ = n;
    lastSweepPoint_ = h.point;
    // Looser than the slope limit: a 60 degree slope has n.y 0.5 and sets kBelow, though at the
    // default 45 degree limit it is not walkable.
    flags_ |= n.y > kGroundNormalY ? kBelow : (n.y < -kGroundNormalY ? kAbove : kSides);
    if (!slide) break;
    Vec3 rest = remaining * (1 - frac);
    if (horizontalPhase && n.y < walkableY) {
      // Too steep to walk up: slide along it as along a wall.
      n.y = 0;
      float l = glm::length(n);
      if (l < 1e-6f) break;
      n /= l;
    }
    // Drops the part of the leftover motion that points into the surface, which leaves the slide
    // along it.
    remaining = rest - n * glm::dot(rest, n);
  }
  return p;
}

bool CharacterController::TryMove(const Vec3& from, const Vec3& motion, bool step, Vec3& out) {
  Vec3 horizontal(motion.x, 0, motion.z);
  float vertical = motion.y;
  float up = std::max(vertical, 0.f) + (step ? stepOffset_ : 0.f);
  Vec3 p = from;
  if (up > 0) p = SweepMove(p, Vec3(0, up, 0), false, false);
  // Height gained by the step alone, which the down phase must give back. With 0.1 of upward
  // motion, a step of 0.3 and a ceiling after 0.25, this is 0.15.
  float raised = step ? std::clamp(p.y - from.y - std::max(vertical, 0.f), 0.f, stepOffset_) : 0.f;
  p = SweepMove(p, horizontal, true, true);
  float down = raised + std::max(-vertical, 0.f);
  if (down > 0) p = SweepMove(p, Vec3(0, -down, 0), false, false);
  out = p;
  if (!step || raised <= 0) return true;
  // A step must land on walkable ground, or on an edge no higher than the step offset.
  if (!lastSweepHit_) return true;
  // The lastSweep fields now describe the down sweep: raised is above zero here, so it ran last
  // and reset them.
  if (lastSweepNormal_.y >= std::cos(glm::radians(slopeLimit_))) return true;
  // from is the capsule's centre, so half the scaled height below it are the feet.
  float feet = from.y - height_ * transform().LossyScale().y * 0.5f;
  return lastSweepPoint_.y <= feet + stepOffset_ + 1e-3f;
}

uint8_t CharacterController::Move(const Vec3& motion) {
  flags_ = kNone;
  hits_.clear();
  hitColliders_.clear();
  if (!IsActiveAndEnabled() || !World() || !IsInWorld() || !IsFinite(motion)) {
    velocity_ = Vec3(0);
    return kNone;
  }
  Transform& t = transform();
  const Vec3 offset = center_ * t.LossyScale();
  const Vec3 start = t.Position() + offset;
  Vec3 pos = start;
  Depenetrate(pos);

  Vec3 p = pos;
  bool step = stepOffset_ > 0 && glm::length(Vec3(motion.x, 0, motion.z)) > 1e-5f;
  const Vec3 wanted(motion.x, 0, motion.z);
  auto progress = [&](const Vec3& q) { return glm::dot(Vec3(q.x - pos.x, 0, q.z - pos.z), wanted); };
  bool stepped = TryMove(pos, motion, step, p);
  // progress is a dot product with the wanted motion, so a full move scores its squared length:
  // for 0.1 sideways that is 0.01, and anything below 0.0099 triggers the second try.
  if (step && (!stepped || progress(p) < 0.99f * glm::dot(wanted, wanted))) {
    // The step landed on an edge or a steep face, or the raised capsule was blocked (a low
    // ceiling): try without stepping and keep whichever got further.
    uint8_t keptFlags = flags_;
    std::vector<ControllerColliderHit> keptHits = hits_;
    std::vector<Handle<Collider>> keptAlive = hitColliders_;
    flags_ = kNone;
    hits_.clear();
    hitColliders_.clear();
    Vec3 flat;
    TryMove(pos, motion, false, flat);
    // A rejected step loses even if it got further. The flags and hits must come from the try that
    // is kept, hence the restore in the other branch.
    if (!stepped || progress(flat) > progress(p) + 1e-5f) {
      p = flat;
    } else {
      flags_ = keptFlags;
      hits_.swap(keptHits);
      hitColliders_.swap(keptAlive);
    }
  }

  t.SetPosition(p - offset);
  World()->PlaceControllerBody(*this);
  float dt = Time::DeltaTime();
  // Measured from before the overlap push, so being pushed out counts as velocity too.
  velocity_ = dt > 0 ? (p - start) / dt : Vec3(0);

  // Report after the move, so a callback that moves or destroys things sees a settled state.
  if (!hits_.empty()) {
    // Moved into locals because a callback may call Move again, which clears the member lists.
    std::vector<ControllerColliderHit> hits;
    std::vector<Handle<Collider>> alive;
    hits.swap(hits_);
    alive.swap(hitColliders_);
    Handle<GameObject> self(gameObject());
    for (size_t k = 0; k < hits.size(); ++k)
      for (size_t i = 0;; ++i) {
        // Looked up again before each call, since a callback may destroy this object or change its
        // component list.
        GameObject* g = self.Get();
        if (!g || i >= g->Components().size() || !alive[k].Get()) break;
        g->Components()[i]->OnControllerColliderHit(hits[k]);
      }
  }
  return flags_;
}

}  // namespace eng
