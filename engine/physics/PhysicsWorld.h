#pragma once
// PhysicsWorld: the scene's Bullet world, created on first use with scene.System<PhysicsWorld>().
//
// Each fixed step (OnFixedStep, after every FixedUpdate): moved static colliders, kinematic
// bodies, triggers and controllers are pushed into Bullet (unchanged transforms are skipped by
// their change stamp), joints and wheels apply their forces, Bullet advances one step of dt, the
// dynamic bodies' poses are written back to their transforms, and then contacts are collected,
// deduplicated per collider pair and dispatched: OnCollisionEnter/Stay/Exit and
// OnTriggerEnter/Stay/Exit go to the components of each collider's object and, for a child
// collider of a rigidbody, of the rigidbody's object too, each only to components whose class
// overrides that callback. Dispatch survives callbacks that destroy objects or disable
// colliders: a pair whose collider is gone is skipped.
//
// What it costs: a pair nobody on either side listens to is never kept. A pair with a trigger
// gets no contact points: one overlap test, kept with the broadphase pair and redone only when
// a shape changed, a body woke, or the two moved further than the last test's distance from a
// change; an overlap nobody takes stays from is reported when it starts and ends only. A
// kinematic body that stood still for a few steps sleeps, and triggers are never moved by
// Bullet, so parked bodies leave the broadphase's moving set.
//
// Queries (Raycast, SphereCast, Overlap*) go through Bullet's broadphase and see the world as of
// the last step, plus colliders added since; SyncTransforms() pushes moved transforms at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btCollisionDispatcher;
struct btBroadphasePair;

namespace eng {

class Collider;
class Rigidbody;
class Joint;
class WheelCollider;
class CharacterController;
namespace phys {
struct PhysicsBody;
struct WorldParts;
struct TriggerTouch;
}  // namespace phys

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void OnFixedStep(float dt) override;
  /// Advances the world by dt exactly as a fixed step does (for tools and benchmarks).
  void Step(float dt) { OnFixedStep(dt); }

  // --- settings ---
  Vec3 Gravity() const { return gravity_; }
  /// Gravity for every body that uses it ((0, -9.81, 0) by default).
  void SetGravity(const Vec3& g);
  /// Bodies leaving this box are frozen (see Rigidbody). Unbounded by default.
  void SetWorldBounds(const Vec3& min, const Vec3& max);
  /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers (true by default).
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
  /// Makes two colliders pass through each other (or collide again).
  void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  bool IsCollisionIgnored(const Collider* a, const Collider* b) const;
  /// Pushes every moved transform into Bullet now (queries then see this frame's placement).
  void SyncTransforms();

  // --- queries (layerMask selects colliders by their object's layer) ---
  /// The first collider along the ray within maxDistance; fills *hit when given.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
               float maxDistance = kInfinity, uint32_t layerMask = kDefaultLayers,
               QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  /// Every collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = kDefaultLayers,
                                     QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  /// Sweeps a sphere along the ray; the first collider it touches (colliders it starts inside
  /// may be missed).
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit = nullptr,
                  float maxDistance = kInfinity, uint32_t layerMask = kDefaultLayers,
                  QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside the sphere, each once.
  std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  /// Colliders touching or inside the rotated box (half extents), each once.
  std::vector<Collider*> OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation = Quat(1, 0, 0, 0),
                                    uint32_t layerMask = kAllLayers,
                                    QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);
  /// True when any collider touches the sphere.
  bool CheckSphere(const Vec3& centre, float radius, uint32_t layerMask = kAllLayers,
                   QueryTriggerInteraction qti = QueryTriggerInteraction::UseGlobal);

  // --- enumeration (navigation building) ---
  /// Calls fn for every collider with no rigidbody, in registration order.
  void ForEachStaticCollider(const std::function<void(Collider&)>& fn) const;
  /// World-space triangles of the non-trigger static colliders on the masked layers.
  void CollectStaticTriangles(uint32_t layerMask, std::vector<Vec3>& vertices, std::vector<int>& indices) const;

  // --- inspection ---
  size_t BodyCount() const { return bodies_.size(); }
  uint64_t StepCount() const { return stepCount_; }
  /// Number of collider pairs in contact after the last step that a component on either side
  /// listens to (pairs nobody hears about are not kept).
  size_t ContactPairCount() const { return pairIndex_.size(); }
  btDiscreteDynamicsWorld& Bullet();

  static constexpr float kInfinity = 1e30f;
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  /// Every layer but "Ignore Raycast" (layer 2).
  static constexpr uint32_t kDefaultLayers = ~(1u << 2);

  // --- used by the physics components ---
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);
  void AddRigidbody(Rigidbody* rb);
  void RemoveRigidbody(Rigidbody* rb);
  /// Re-applies the rigidbody's settings (mass, flags, damping…) to its Bullet body; with
  /// reshape, rebuilds its shape too (centre of mass changed).
  void RigidbodyChanged(Rigidbody* rb, bool reshape = false);
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);
  void AddWheel(WheelCollider* w);
  void RemoveWheel(WheelCollider* w);
  /// Freezes a body after a safety failure (logged once per body).
  void FreezeBody(phys::PhysicsBody* b, const char* reason);
  /// Brings Bullet's bounding boxes up to date before a query.
  void EnsureAabbs();
  /// Nearest solid hit along a segment, skipping every collider of `exclude` (the car's own
  /// body for wheels); triggers are skipped.
  bool RaycastExcluding(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                        const Rigidbody* exclude, RaycastHit* hit);
  /// Sweep for a character controller: nearest solid hit of `shape` moving from..to.
  bool SweepController(const CharacterController& cc, btCollisionShape& shape, const Vec3& from, const Vec3& to,
                       RaycastHit* hit, float* fraction);
  /// Contacts of a controller shape placed at pos with solid colliders: normals push it out.
  void ControllerPenetrations(const CharacterController& cc, btCollisionShape& shape, const Vec3& pos,
                              std::vector<std::pair<Vec3, float>>& out);
  /// Places a controller's body at once (after Move), so queries see it.
  void PlaceControllerBody(CharacterController& cc);
  /// The collider a Bullet object / child index stands for.
  static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);
  /// Whether two colliders may touch (layer matrix and ignore pairs).
  bool CollidersMayTouch(const Collider* a, const Collider* b) const;
  /// Whether two bodies need a broadphase pair.
  bool BodiesMayTouch(const phys::PhysicsBody* a, const phys::PhysicsBody* b) const;
  Scene& GetScene() const { return scene_; }
  /// A broadphase pair with a trigger on one side, during the step: its overlap test (redone
  /// when either body changed since the last one) instead of contact generation.
  void TriggerPairStep(btBroadphasePair& pair, btCollisionDispatcher& dispatcher);
  /// A trigger overlap held without stays ended (its broadphase pair went, or a test found it
  /// apart): the pair exits at the next collection unless it is seen again then.
  void ReleaseTriggerTouch(uint64_t key, uint64_t idA, uint64_t idB);

 private:
  struct PairState {
    uint64_t key = 0;
    Handle<Collider> a, b;
    bool trigger = false;
    bool fresh = true;        ///< entered in the current step
    uint8_t callbacks = 0;    ///< callbacks overridden on either side, as last seen
    /// A trigger overlap nobody takes stays from: kept alive by its trigger pair until that
    /// lets it go, without being touched every step.
    bool held = false;
    bool dead = false;        ///< taken out (its exit sent); dropped at the next collection
    uint64_t lastSeen = 0;
    uint32_t contactStart = 0, contactCount = 0;
    Vec3 relVel{0};           ///< b's velocity minus a's, at the step start
  };
  struct Event {
    enum Type : uint8_t { Enter, Stay, Exit } type;
    uint64_t key;
    Handle<Collider> a, b;
    bool trigger;
    uint32_t contactStart, contactCount;
    Vec3 relVel;
  };

  // bodies (PhysicsWorldBodies.cpp)
  phys::PhysicsBody* NewBody();
  void DeleteBody(phys::PhysicsBody* b);
  void InsertBody(phys::PhysicsBody* b);
  void RemoveFromBullet(phys::PhysicsBody* b);
  void RebuildBody(phys::PhysicsBody* b);
  void ApplyRigidSettings(phys::PhysicsBody* b);
  void AttachCollider(Collider* c);
  void DetachCollider(Collider* c, bool rebuild);
  Rigidbody* FindRigidbodyFor(Collider* c) const;
  void PushPose(phys::PhysicsBody* b, bool teleport);
  void DetachJointsOf(Rigidbody* rb);
  uint32_t AllocSlot();
  // step (PhysicsWorld.cpp)
  void PreStep(float dt);
  void WriteBack();
  void RefreshAllProxies();
  void ApplyWheels(float dt);
  // contacts (PhysicsWorldContacts.cpp)
  void CollectContacts();
  void DispatchEvents();
  void DispatchEvent(const Event& e);
  /// Takes every pair of c out of the contact state; returns the exits it owes.
  std::vector<Event> TakePairsOf(Collider* c);
  void SendCollision(Collider* self, Collider* other, Event::Type type, const Collision& col);
  void SendTrigger(Collider* self, Collider* other, Event::Type type);

  Scene& scene_;
  std::unique_ptr<phys::WorldParts> parts_;
  Vec3 gravity_{0, -9.81f, 0};
  Vec3 boundsMin_{-kInfinity}, boundsMax_{kInfinity};
  bool queriesHitTriggers_ = true;
  bool aabbsStale_ = false;
  uint64_t stepCount_ = 0;
  uint64_t matrixVersion_ = 0;

  std::vector<std::unique_ptr<phys::PhysicsBody>> bodies_;
  std::vector<Collider*> colliders_;  // registered, registration order (null holes compacted)
  std::vector<uint32_t> freeSlots_;
  uint32_t nextSlot_ = 1;
  std::unordered_set<uint64_t> ignoredPairs_;  // collider instance-id pairs
  std::vector<Joint*> joints_;
  std::vector<WheelCollider*> wheels_;

  std::vector<PairState> pairs_;
  std::unordered_map<uint64_t, uint32_t> pairIndex_;
  std::vector<ContactPoint> contacts_;   // this step's points, seen from each pair's `a`
  std::vector<ContactPoint> flipped_;    // scratch: the same points seen from `b`
  std::vector<Event> events_;
  struct TriggerHit {
    Collider* a;
    Collider* b;
    bool held;  ///< kept alive by its trigger pair (nobody takes its stays)
  };
  std::vector<TriggerHit> triggerHits_;  // this step's new (or stay-taking) trigger overlaps
  struct TriggerRelease {
    uint64_t key, idA, idB;
  };
  std::vector<TriggerRelease> triggerReleases_;  // held overlaps that ended since the last collection
  std::vector<phys::TriggerTouch> touchScratch_;
  uint64_t versionCounter_ = 0;
  bool dispatching_ = false;
  void BumpVersion(phys::PhysicsBody* b);
  /// Adds the body's move since it was last counted to its travel.
  static void NoteMotion(phys::PhysicsBody* b);
  /// The contact and trigger callbacks overridden on the objects hearing about a collider (its
  /// own and its rigidbody's), or about any collider of a body.
  static uint8_t ReceiverCallbacks(const Collider* c);
  static uint8_t ReceiverCallbacks(const phys::PhysicsBody* b);
};

}  // namespace eng
