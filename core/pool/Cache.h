#pragma once
// Process-wide component lookup tables by collider, scene object or placement. Each getter
// searches once per key and remembers the result, also when it is nothing (see ComponentCache).
// Keys are the engine's never-reused object ids, so no entry can ever answer for a newer object.
//
// A collider is any component (the physics colliders are components), so the cache needs no
// physics header; getters of game types defined in later parts of the game take that type as
// their template argument: Cache::GetBurnableComponent<Burnable>(collider). Tables are told
// apart by component type, search and kind of key, so e.g. burnables by collider and by scene
// object are separate, as are targetables on the collider's object and in its parents.
#include "core/pool/ComponentCache.h"
#include "core/types/IDriveable.h"
#include "core/types/IFrozenable.h"
#include "core/types/ISpawnable.h"
#include "core/types/ITargetable.h"
#include "core/types/ITransferable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class Cache {
 public:
  // --- generic tables ---
  /// The T on the collider's object; null for a null collider.
  template <class T>
  static T* OnObject(const eng::Component* collider) {
    return collider ? Table<T, CacheSearch::OnObject, ByCollider>().Get(collider->InstanceId(), collider->gameObject())
                    : nullptr;
  }
  /// The T on the collider's object or its nearest ancestor carrying one.
  template <class T>
  static T* InParents(const eng::Component* collider) {
    return collider ? Table<T, CacheSearch::InParents, ByCollider>().Get(collider->InstanceId(), collider->gameObject())
                    : nullptr;
  }
  /// The T on the scene object.
  template <class T>
  static T* OnObject(const eng::GameObject* object) {
    return object ? Table<T, CacheSearch::OnObject, ByObject>().Get(object->InstanceId(), object) : nullptr;
  }
  /// The T on the placement's object.
  template <class T>
  static T* OnObject(const eng::Transform* placement) {
    return placement ? Table<T, CacheSearch::OnObject, ByPlacement>().Get(placement->gameObject()->InstanceId(),
                                                                          placement->gameObject())
                     : nullptr;
  }

  // --- the game's tables ---
  /// DragRigidbody (physics gun) on the collider's object or an ancestor.
  template <class DragRigidbody>
  static DragRigidbody* GetDragRigidbodyComponent(const eng::Component* collider) {
    return InParents<DragRigidbody>(collider);
  }
  /// ShooterCharacter on the collider's object.
  template <class ShooterCharacter>
  static ShooterCharacter* GetCharacterComponent(const eng::Component* collider) {
    return OnObject<ShooterCharacter>(collider);
  }
  /// The vehicle (driveable) on the collider's object or an ancestor.
  static IDriveable* GetDriveableComponent(const eng::Component* collider) { return InParents<IDriveable>(collider); }
  /// The targetable on the collider's object.
  static ITargetable* GetTargetableComponent(const eng::Component* collider) { return OnObject<ITargetable>(collider); }
  /// The targetable on the collider's object or an ancestor.
  static ITargetable* GetTargetableComponentInParent(const eng::Component* collider) {
    return InParents<ITargetable>(collider);
  }
  /// Burnable on the collider's object.
  template <class Burnable>
  static Burnable* GetBurnableComponent(const eng::Component* collider) {
    return OnObject<Burnable>(collider);
  }
  /// Burnable on the scene object.
  template <class Burnable>
  static Burnable* GetBurnableComponent(const eng::GameObject* object) {
    return OnObject<Burnable>(object);
  }
  /// FireField on the collider's object.
  template <class FireField>
  static FireField* GetFireFieldComponent(const eng::Component* collider) {
    return OnObject<FireField>(collider);
  }
  /// WetableNextbot on the scene object.
  template <class WetableNextbot>
  static WetableNextbot* GetWetableComponent(const eng::GameObject* object) {
    return OnObject<WetableNextbot>(object);
  }
  /// The placed object's contract on the collider's object or an ancestor.
  static ISpawnable* GetSpawnableComponent(const eng::Component* collider) { return InParents<ISpawnable>(collider); }
  /// What a portal carries, on the collider's object or an ancestor.
  static ITransferable* GetTransferableComponent(const eng::Component* collider) {
    return InParents<ITransferable>(collider);
  }
  /// AIHunt on the collider's object.
  template <class AIHunt>
  static AIHunt* GetAIHuntComponent(const eng::Component* collider) {
    return OnObject<AIHunt>(collider);
  }
  /// AIProp on the placement's object.
  template <class AIProp>
  static AIProp* GetAIPropComponent(const eng::Transform* placement) {
    return OnObject<AIProp>(placement);
  }
  /// The freezable on the scene object.
  static IFrozenable* GetFrozenableComponent(const eng::GameObject* object) { return OnObject<IFrozenable>(object); }

  /// The table behind a getter (for tests and tools): T, search and key kind.
  struct ByCollider {};
  struct ByObject {};
  struct ByPlacement {};
  template <class T, CacheSearch Search, class KeyKind>
  static ComponentCache<T, Search>& Table() {
    static ComponentCache<T, Search> table;
    return table;
  }
};
