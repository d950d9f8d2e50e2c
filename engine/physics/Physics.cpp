/*
 * Keeps one layer matrix for the whole process and forwards queries and settings to the physics
 * world of the active scene. The matrix is 32 rows of bits, kept symmetric, with a version number
 * that each world compares with its own copy to notice changes. Without an active scene, queries
 * come back false or empty and setters do nothing.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {
// Bit b of row a set: layers a and b pass through each other.
std::array<uint32_t, 32> g_ignoreRows{};
uint64_t g_matrixVersion = 0;
}  // namespace

// Sets or clears both mirrored bits: for layers 3 and 8, bit 8 of row 3 and bit 3 of row 8. Layers
// outside 0 to 31 are ignored.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  uint32_t before = g_ignoreRows[a];
  if (ignore) {
    g_ignoreRows[a] |= 1u << b;
    g_ignoreRows[b] |= 1u << a;
  } else {
    g_ignoreRows[a] &= ~(1u << b);
    g_ignoreRows[b] &= ~(1u << a);
  }
  // Row a alone tells whether anything changed, because the rows are symmetric. A repeated call
  // leaves the version alone and so spares the worlds a refresh.
  if (before != g_ignoreRows[a]) ++g_matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !LayersCollide(a, b); }

bool Physics::LayersCollide(int a, int b) {
  // Layers out of range count as colliding, so GetIgnoreLayerCollision gives false for them.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (g_ignoreRows[a] & (1u << b)) == 0;
}

void Physics::ResetLayerCollisions() {
  g_ignoreRows.fill(0);
  // Bumped even if the matrix was already empty.
  ++g_matrixVersion;
}

uint64_t Physics::LayerMatrixVersion() { return g_matrixVersion; }

PhysicsWorld* Physics::ActiveWorld() {
  Scene* s = SceneManager::ActiveScene();
  return s ? &s->System<PhysicsWorld>() : nullptr;
}

// Uses the scene of a, which need not be the active one.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || !a->GetScene()) return;
  a->GetScene()->System<PhysicsWorld>().IgnoreCollision(a, b, ignore);
}

Vec3 Physics::Gravity() {
  PhysicsWorld* w = ActiveWorld();
  // Without a world the answer is a fixed default, not the last gravity set.
  return w ? w->Gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vec3& g) {
  if (PhysicsWorld* w = ActiveWorld()) w->SetGravity(g);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = ActiveWorld()) w->SyncTransforms();
}

bool Physics::Raycast(const Vec3& o, const Vec3& d, RaycastHit* hit, float maxDistance, uint32_t mask,
                      QueryTriggerInteraction qti) {
  PhysicsWorld* w = ActiveWorld();
  return w && w->Raycast(o, d, hit, maxDistance, mask, qti);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& o, const Vec3& d, float maxDistance, uint32_t mask,
                                            QueryTriggerInteraction qti) {
  PhysicsWorld* w = ActiveWorld();
  return w ? w->RaycastAll(o, d, maxDistance, mask, qti) : std::vector<RaycastHit>{};
}

bool Physics::SphereCast(const Vec3& o, float r, const Vec3& d, RaycastHit* hit, float maxDistance, uint32_t mask,
                         QueryTriggerInteraction qti) {
  PhysicsWorld* w = ActiveWorld();
  return w && w->SphereCast(o, r, d, hit, maxDistance, mask, qti);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& c, float r, uint32_t mask, QueryTriggerInteraction qti) {
  PhysicsWorld* w = ActiveWorld();
  return w ? w->OverlapSphere(c, r, mask, qti) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& c, const Vec3& h, const Quat& q, uint32_t mask,
                                           QueryTriggerInteraction qti) {
  PhysicsWorld* w = ActiveWorld();
  return w ? w->OverlapBox(c, h, q, mask, qti) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(const Vec3& c, float r, uint32_t mask, QueryTriggerInteraction qti) {
  PhysicsWorld* w = ActiveWorld();
  return w && w->CheckSphere(c, r, mask, qti);
}

}  // namespace eng
