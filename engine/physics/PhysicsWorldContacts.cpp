// PhysicsWorld: contact collection after each step, per-pair deduplication and dispatch.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerOverlap.h"
#include "engine/physics/WorldParts.h"

namespace eng {

using phys::BodyKind;
using phys::PhysicsBody;
using phys::ToVec;

namespace {
// Points further apart than this are near misses that Bullet keeps cached, not contacts.
constexpr float kContactOffset = phys::kTouchDistance;

uint64_t SlotKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }

void ForgetKey(std::vector<uint64_t>& keys, uint64_t key) {
  auto it = std::find(keys.begin(), keys.end(), key);
  if (it != keys.end()) keys.erase(it);
}

// Calls f on each component of the object, re-checking that the object and the component list
// still exist after every call (a callback may destroy either).
template <class F>
void ForEachComponent(const Handle<GameObject>& h, F&& f) {
  for (size_t i = 0;; ++i) {
    GameObject* g = h.Get();
    if (!g || i >= g->Components().size()) return;
    f(g->Components()[i].get());
  }
}

// The objects that hear about a collider's contacts: its own and its rigidbody's.
int Receivers(Collider* c, Handle<GameObject> out[2]) {
  out[0] = Handle<GameObject>(c->gameObject());
  Rigidbody* rb = c->AttachedRigidbody();
  if (rb && rb->gameObject() != c->gameObject()) {
    out[1] = Handle<GameObject>(rb->gameObject());
    return 2;
  }
  return 1;
}

uint8_t BitOf(bool trigger, int type) {
  static constexpr uint8_t kBits[2][3] = {{kOnCollisionEnterBit, kOnCollisionStayBit, kOnCollisionExitBit},
                                          {kOnTriggerEnterBit, kOnTriggerStayBit, kOnTriggerExitBit}};
  return kBits[trigger ? 1 : 0][type];
}
}  // namespace

uint8_t PhysicsWorld::ReceiverCallbacks(const Collider* c) {
  uint8_t m = c->gameObject()->ContactCallbacks();
  const PhysicsBody* b = c->body_;
  if (b && b->rb && b->rb->gameObject() != c->gameObject()) m |= b->rb->gameObject()->ContactCallbacks();
  return m;
}

uint8_t PhysicsWorld::ReceiverCallbacks(const PhysicsBody* b) {
  uint8_t m = 0;
  for (const Collider* c : b->colliders) m |= ReceiverCallbacks(c);
  return m;
}

void PhysicsWorld::TriggerPairStep(btBroadphasePair& pair, btCollisionDispatcher& d) {
  auto* b0 = static_cast<PhysicsBody*>(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject)->getUserPointer());
  auto* b1 = static_cast<PhysicsBody*>(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)->getUserPointer());
  if (!pair.m_algorithm) {
    btCollisionAlgorithmConstructionInfo ci(&d, 0);
    pair.m_algorithm = new (d.allocateCollisionAlgorithm(sizeof(phys::TriggerPairState))) phys::TriggerPairState(ci);
  }
  auto* state = static_cast<phys::TriggerPairState*>(pair.m_algorithm);
  auto release = [this](const phys::TriggerTouch& t) { triggerReleases_.push_back({t.key, t.idA, t.idB}); };
  const uint8_t callbacks = b0->colliders.empty() || b1->colliders.empty() ? 0 : ReceiverCallbacks(b0) | ReceiverCallbacks(b1);
  // Nobody on either side listens: no test and no pair (a listener added later starts it).
  if (!(callbacks & kTriggerCallbackBits)) {
    for (const phys::TriggerTouch& t : state->touching) release(t);
    state->touching.clear();
    state->tested = false;
    return;
  }
  // Overlaps nobody takes stays from are reported when they start and end only.
  const bool stays = callbacks & kOnTriggerStayBit;
  // Looked at again when a shape changed or a body woke, or when the two moved further than
  // the last test said they could without changing the answer.
  if (!state->tested || state->version0 != b0->version || state->version1 != b1->version ||
      (b0->travel - state->travel0) + (b1->travel - state->travel1) >= double(state->slack)) {
    state->tested = true;
    state->version0 = b0->version;
    state->version1 = b1->version;
    state->travel0 = b0->travel;
    state->travel1 = b1->travel;
    float slack = 1e30f;
    std::vector<phys::TriggerTouch>& now = touchScratch_;
    now.clear();
    const btCollisionObject* o0 = b0->object.get();
    const btCollisionObject* o1 = b1->object.get();
    const int n0 = b0->compound ? b0->compound->getNumChildShapes() : 1;
    const int n1 = b1->compound ? b1->compound->getNumChildShapes() : 1;
    for (int i = 0; i < n0 && size_t(i) < b0->colliders.size(); ++i) {
      const btCollisionShape* s0 = b0->compound ? b0->compound->getChildShape(i) : o0->getCollisionShape();
      const btTransform t0 = b0->compound ? o0->getWorldTransform() * b0->compound->getChildTransform(i) : o0->getWorldTransform();
      for (int j = 0; j < n1 && size_t(j) < b1->colliders.size(); ++j) {
        Collider* c0 = b0->colliders[size_t(i)];
        Collider* c1 = b1->colliders[size_t(j)];
        if (!CollidersMayTouch(c0, c1)) continue;
        const btCollisionShape* s1 = b1->compound ? b1->compound->getChildShape(j) : o1->getCollisionShape();
        const btTransform t1 =
            b1->compound ? o1->getWorldTransform() * b1->compound->getChildTransform(j) : o1->getWorldTransform();
        float s = 0;
        if (phys::ShapesOverlap(s0, t0, s1, t1, &s))
          now.push_back({i, j, SlotKey(c0->slot_, c1->slot_), c0->Id().Value(), c1->Id().Value()});
        slack = std::min(slack, s);
      }
    }
    state->slack = slack < 1e29f ? slack : 0;
    auto same = [](const phys::TriggerTouch& x, const phys::TriggerTouch& y) {
      return x.key == y.key && x.idA == y.idA && x.idB == y.idB;
    };
    const bool unchanged = now.size() == state->touching.size() &&
                           std::equal(now.begin(), now.end(), state->touching.begin(), same);
    if (!unchanged) {
      // Overlaps that ended are let go; those that go on keep their place (first, as before).
      std::vector<phys::TriggerTouch> merged;
      merged.reserve(now.size());
      for (const phys::TriggerTouch& t : state->touching) {
        if (std::any_of(now.begin(), now.end(), [&](const phys::TriggerTouch& n) { return same(n, t); }))
          merged.push_back(t);
        else
          release(t);
      }
      const size_t stillOn = merged.size();
      for (const phys::TriggerTouch& n : now)
        if (!std::any_of(merged.begin(), merged.begin() + long(stillOn), [&](const phys::TriggerTouch& t) { return same(n, t); }))
          merged.push_back(n);
      state->touching = std::move(merged);
      // New overlaps are reported here; the rest below when someone takes stays.
      if (!stays)
        for (size_t k = stillOn; k < state->touching.size(); ++k) {
          const phys::TriggerTouch& t = state->touching[k];
          triggerHits_.push_back({b0->colliders[size_t(t.i)], b1->colliders[size_t(t.j)], true});
        }
    }
  }
  if (stays)
    for (const phys::TriggerTouch& t : state->touching)
      triggerHits_.push_back({b0->colliders[size_t(t.i)], b1->colliders[size_t(t.j)], false});
}

void PhysicsWorld::ReleaseTriggerTouch(uint64_t key, uint64_t idA, uint64_t idB) {
  triggerReleases_.push_back({key, idA, idB});
}

void PhysicsWorld::CollectContacts() {
  contacts_.clear();
  btCollisionDispatcher& d = parts_->dispatcher;
  const uint64_t step = stepCount_;
  // The pair of c0 and c1 as seen this step (made when new); `swapped` tells whether the pair
  // was first seen the other way round.
  auto touch = [&](Collider* c0, Collider* c1, const PhysicsBody* b0, const PhysicsBody* b1, bool trigger,
                   uint8_t callbacks, bool* swapped) -> PairState& {
    uint64_t key = SlotKey(c0->slot_, c1->slot_);
    auto [it, inserted] = pairIndex_.try_emplace(key, uint32_t(pairs_.size()));
    if (inserted) {
      PairState p;
      p.key = key;
      p.a = Handle<Collider>(c0);
      p.b = Handle<Collider>(c1);
      p.trigger = trigger;
      pairs_.push_back(p);
      c0->pairKeys_.push_back(key);
      c1->pairKeys_.push_back(key);
    }
    PairState& p = pairs_[it->second];
    *swapped = p.a.Id() != c0->Id();
    p.callbacks = callbacks;
    if (p.lastSeen != step) {
      p.lastSeen = step;
      p.contactStart = uint32_t(contacts_.size());
      p.contactCount = 0;
      Vec3 v0 = b0->preVelocity, v1 = b1->preVelocity;
      p.relVel = *swapped ? v0 - v1 : v1 - v0;
    }
    return p;
  };
  const int n = d.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    auto* b0 = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
    auto* b1 = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
    if (!b0 || !b1 || b0->colliders.empty() || b1->colliders.empty()) continue;
    const bool compound = b0->compound || b1->compound;
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() >= kContactOffset) continue;
      Collider* c0 = compound ? ColliderOf(m->getBody0(), pt.m_index0) : b0->colliders[0];
      Collider* c1 = compound ? ColliderOf(m->getBody1(), pt.m_index1) : b1->colliders[0];
      // A pair nobody on either side listens to is not kept.
      const uint8_t callbacks = ReceiverCallbacks(c0) | ReceiverCallbacks(c1);
      if (!(callbacks & kCollisionCallbackBits)) continue;
      bool swapped = false;
      PairState& p = touch(c0, c1, b0, b1, false, callbacks, &swapped);
      // Points of this pair from a second manifold: the first set is enough.
      if (p.contactStart + p.contactCount != contacts_.size()) continue;
      ContactPoint cp;
      cp.separation = pt.getDistance();
      if (!swapped) {
        cp.point = ToVec(pt.getPositionWorldOnB());
        cp.normal = ToVec(pt.m_normalWorldOnB);
      } else {
        cp.point = ToVec(pt.getPositionWorldOnA());
        cp.normal = -ToVec(pt.m_normalWorldOnB);
      }
      cp.thisCollider = swapped ? c1 : c0;
      cp.otherCollider = swapped ? c0 : c1;
      contacts_.push_back(cp);
      ++p.contactCount;
    }
  }
  // Held trigger overlaps that ended, then those found during the step (trigger callbacks carry
  // no points); an overlap let go and found again in the same step goes on.
  for (const TriggerRelease& r : triggerReleases_) {
    auto it = pairIndex_.find(r.key);
    if (it == pairIndex_.end()) continue;
    PairState& p = pairs_[it->second];
    const uint64_t a = p.a.Id().Value(), b = p.b.Id().Value();
    const bool same = (a == r.idA && b == r.idB) || (a == r.idB && b == r.idA);
    if (same) p.held = false;
  }
  triggerReleases_.clear();
  for (const TriggerHit& h : triggerHits_) {
    bool swapped = false;
    PairState& p = touch(h.a, h.b, h.a->body_, h.b->body_, true, ReceiverCallbacks(h.a) | ReceiverCallbacks(h.b), &swapped);
    p.held = h.held;
  }
  // Enter for new pairs, stay for the rest, exit for pairs not seen this step.
  events_.clear();
  size_t w = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    PairState& p = pairs_[i];
    if (p.dead) continue;
    if (p.lastSeen == step || p.held) {
      // "Stay" only where some component on either side handles it.
      if (p.fresh || (p.lastSeen == step && (p.callbacks & BitOf(p.trigger, Event::Stay))))
        events_.push_back({p.fresh ? Event::Enter : Event::Stay, p.key, p.a, p.b, p.trigger, p.contactStart,
                           p.contactCount, p.relVel});
      p.fresh = false;
      if (w != i) {
        pairs_[w] = p;
        pairIndex_[p.key] = uint32_t(w);
      }
      ++w;
    } else {
      events_.push_back({Event::Exit, p.key, p.a, p.b, p.trigger, 0, 0, Vec3(0)});
      pairIndex_.erase(p.key);
      for (Collider* c : {p.a.Get(), p.b.Get()})
        if (c) ForgetKey(c->pairKeys_, p.key);
    }
  }
  pairs_.resize(w);
}

std::vector<PhysicsWorld::Event> PhysicsWorld::TakePairsOf(Collider* c) {
  // Its own pairs only (oldest first); they stay in the list, dead, until the next collection.
  std::vector<Event> ended;
  const ObjectId id = c->Id();
  for (uint64_t key : c->pairKeys_) {
    auto it = pairIndex_.find(key);
    if (it == pairIndex_.end()) continue;
    PairState& p = pairs_[it->second];
    if (p.dead || (p.a.Id() != id && p.b.Id() != id)) continue;
    ended.push_back({Event::Exit, p.key, p.a, p.b, p.trigger, 0, 0, Vec3(0)});
    p.dead = true;
    pairIndex_.erase(it);
    if (Collider* other = p.a.Id() == id ? p.b.Get() : p.a.Get()) ForgetKey(other->pairKeys_, key);
  }
  c->pairKeys_.clear();
  return ended;
}

void PhysicsWorld::DispatchEvents() {
  dispatching_ = true;
  for (size_t i = 0; i < events_.size(); ++i) {
    Event e = events_[i];
    DispatchEvent(e);
  }
  dispatching_ = false;
}

void PhysicsWorld::DispatchEvent(const Event& e) {
  Collider* a = e.a.Get();
  Collider* b = e.b.Get();
  if (!a || !b) return;
  if (e.type != Event::Exit) {
    // A callback earlier in the list may have ended this pair (disabled or destroyed a side).
    auto it = pairIndex_.find(e.key);
    if (it == pairIndex_.end() || !(pairs_[it->second].a == e.a)) return;
  }
  if (e.trigger) {
    SendTrigger(a, b, e.type);
    a = e.a.Get();
    b = e.b.Get();
    if (a && b) SendTrigger(b, a, e.type);
    return;
  }
  Collision col;
  col.collider = b;
  col.rigidbody = b->AttachedRigidbody();
  col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : b->gameObject();
  col.thisCollider = a;
  col.relativeVelocity = e.relVel;
  if (e.type != Event::Exit) col.contacts = std::span<const ContactPoint>(contacts_.data() + e.contactStart, e.contactCount);
  SendCollision(a, b, e.type, col);
  a = e.a.Get();
  b = e.b.Get();
  if (!a || !b) return;
  // Exits carry no points, so a nested exit dispatch never touches flipped_ while it is in use.
  if (e.type != Event::Exit) {
    flipped_.clear();
    for (uint32_t i = 0; i < e.contactCount; ++i) {
      const ContactPoint& p = contacts_[e.contactStart + i];
      flipped_.push_back({p.point + p.normal * p.separation, -p.normal, p.separation, b, a});
    }
  }
  Collision other;
  other.collider = a;
  other.rigidbody = a->AttachedRigidbody();
  other.gameObject = other.rigidbody ? other.rigidbody->gameObject() : a->gameObject();
  other.thisCollider = b;
  other.relativeVelocity = -e.relVel;
  if (e.type != Event::Exit) other.contacts = flipped_;
  SendCollision(b, a, e.type, other);
}

void PhysicsWorld::SendCollision(Collider* self, Collider* other, Event::Type type, const Collision& col) {
  Handle<GameObject> targets[2];
  int n = Receivers(self, targets);
  Handle<Collider> otherH(other), selfH(self);
  const uint8_t bit = BitOf(false, type);
  for (int t = 0; t < n; ++t) {
    if (GameObject* g = targets[t].Get(); !g || !(g->ContactCallbacks() & bit)) continue;
    ForEachComponent(targets[t], [&](Component* c) {
      if (!otherH.Get() || !selfH.Get() || !(c->ContactCallbacks() & bit)) return;
      switch (type) {
        case Event::Enter: c->OnCollisionEnter(col); break;
        case Event::Stay: c->OnCollisionStay(col); break;
        case Event::Exit: c->OnCollisionExit(col); break;
      }
    });
  }
}

void PhysicsWorld::SendTrigger(Collider* self, Collider* other, Event::Type type) {
  Handle<GameObject> targets[2];
  int n = Receivers(self, targets);
  Handle<Collider> otherH(other);
  const uint8_t bit = BitOf(true, type);
  for (int t = 0; t < n; ++t) {
    if (GameObject* g = targets[t].Get(); !g || !(g->ContactCallbacks() & bit)) continue;
    ForEachComponent(targets[t], [&](Component* c) {
      Collider* o = otherH.Get();
      if (!o || !(c->ContactCallbacks() & bit)) return;
      switch (type) {
        case Event::Enter: c->OnTriggerEnter(*o); break;
        case Event::Stay: c->OnTriggerStay(*o); break;
        case Event::Exit: c->OnTriggerExit(*o); break;
      }
    });
  }
}

}  // namespace eng
