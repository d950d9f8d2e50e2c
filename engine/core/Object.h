#pragma once
// Base of every scene object and component, with ids that are never reused and
// generation-checked handles: a handle to a destroyed object reads as empty and never aliases a
// newer object that happens to take its slot.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Identifies an object for the whole run: slot index plus the slot's generation. An id is
/// never given out twice within a run.
struct ObjectId {
  uint32_t index = 0;       ///< slot + 1; 0 means "no object"
  uint32_t generation = 0;  ///< the slot's generation when the object took it
  bool IsNone() const { return index == 0; }
  uint64_t Value() const { return (uint64_t(generation) << 32) | index; }
  bool operator==(const ObjectId&) const = default;
};

class Object;

/// The table of live objects behind every handle.
class ObjectRegistry {
 public:
  static ObjectId Allocate(Object* obj);
  static void Release(ObjectId id);
  /// The live object with that id, or nullptr when it was destroyed.
  static Object* Resolve(ObjectId id);
  static size_t LiveCount();
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }
  /// The unique number of this object in the run (never reused).
  uint64_t InstanceId() const { return id_.Value(); }
  /// True once Destroy was asked for (the object lives on until the end of the frame).
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  friend class Scene;
  ObjectId id_;
  bool destroyRequested_ = false;
};

/// A weak, generation-checked reference. Get() is nullptr once the object is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* obj) : id_(obj ? static_cast<const Object*>(obj)->Id() : ObjectId{}) {}

  T* Get() const {
    if (id_.IsNone()) return nullptr;
    return static_cast<T*>(ObjectRegistry::Resolve(id_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }

  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

 private:
  ObjectId id_;
};

}  // namespace eng
