#pragma once
// Component: the base of everything attached to a GameObject (the game's behaviours and the
// engine's colliders, bodies and renderers alike).
//
// Callback contract, in the order a frame runs them (all on the main thread):
//  - Awake: once, when the component first exists on an active object (at AddComponent or
//    instantiation; for an inactive object, at its first activation). Runs synchronously, also
//    inside another component's Awake. Runs even when the component is disabled.
//  - OnEnable: after Awake, and whenever the component becomes active-and-enabled again.
//  - Start: once, before the component's first FixedUpdate/Update, if it is active-and-enabled.
//  - FixedUpdate: every fixed step (0.02 s of game time; as many as the frame needs).
//  - contact and trigger callbacks: after each physics step, deduplicated per pair.
//  - Update, then routines, then LateUpdate: once per frame.
//  - OnDisable: when it stops being active-and-enabled (also before OnDestroy).
//  - OnDestroy: once, when it is destroyed, if Awake ran.
// Disabled components get no Start/Update/FixedUpdate/LateUpdate, but events of the hub and
// direct calls still reach them. Raw pointers to components must not be kept past a frame:
// hold a Handle<T> instead.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  Scene* GetScene() const;
  const std::string& Name() const;

  bool IsEnabled() const { return enabled_; }
  /// Enables or disables the component: OnEnable/OnDisable fire when that changes whether it is
  /// active-and-enabled. Disabling does not stop its routines (deactivating the object does).
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  bool IsAwake() const { return awoken_; }
  /// The contact and trigger callbacks this component's class overrides (ContactCallbackBits);
  /// the physics world calls only those. Every bit for a component not added by AddComponent.
  uint8_t ContactCallbacks() const { return contactCallbacks_; }

  template <class T>
  T* GetComponent() const;

  // --- callbacks (do nothing unless overridden) ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  /// The character controller on this object hit a collider while moving.
  virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
  /// The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  /// A particle of a system on this object hit another object (or a particle hit this one).
  virtual void OnParticleCollision(GameObject&) {}

  // --- routines and delayed calls, owned by this component ---
  /// Starts a routine; it runs at once up to its first wait. It stops when stopped, when this
  /// component is destroyed, or when its object is deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  /// Calls fn after delay seconds of game time.
  RoutineHandle Invoke(std::function<void()> fn, float delay);
  /// Calls fn after delay seconds, then every rate seconds.
  RoutineHandle InvokeRepeating(std::function<void()> fn, float delay, float rate);
  /// Stops every delayed and repeating call of this component.
  void CancelInvoke();
  bool IsInvoking() const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and no OnDisable since
  bool destroyed_ = false;      // OnDestroy ran
  bool inUpdateList_ = false;
  uint8_t contactCallbacks_ = 0xFF;
};

using Behaviour = Component;

/// Bits of the contact and trigger callbacks a component class overrides.
enum ContactCallbackBits : uint8_t {
  kOnCollisionEnterBit = 1,
  kOnCollisionStayBit = 2,
  kOnCollisionExitBit = 4,
  kOnTriggerEnterBit = 8,
  kOnTriggerStayBit = 16,
  kOnTriggerExitBit = 32,
  kCollisionCallbackBits = 7,
  kTriggerCallbackBits = 56,
  kAllContactCallbackBits = 63,
};

/// The contact and trigger callbacks class T overrides, worked out when it is compiled: a member
/// still named from Component is the base's, which does nothing.
template <class T>
constexpr uint8_t ContactCallbacksOf() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>) m |= kOnCollisionEnterBit;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>) m |= kOnCollisionStayBit;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>) m |= kOnCollisionExitBit;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>) m |= kOnTriggerEnterBit;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) m |= kOnTriggerStayBit;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) m |= kOnTriggerExitBit;
  return m;
}

}  // namespace eng
