#pragma once
// The event hub: behaviours that do not know each other register callbacks for an EventID and
// post events with one optional payload. Every callback of a post runs at once, in registration
// order, with the same payload.
//
// A callback is identified by its owner object and its handler, so a callback made afresh for
// the same owner and handler equals the registered one (removal relies on this). Owners are
// held weakly: a callback whose owner was destroyed is skipped and dropped, never called.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/events/EventID.h"
#include "core/game/Singleton.h"
#include "engine/core/Object.h"

/// One registration: owner (may be none for free callbacks), handler identity and the call.
class EventCallback {
 public:
  using Fn = std::function<void(const std::any&)>;

  EventCallback() = default;
  /// A handler of the owner taking the raw payload.
  template <class T>
  static EventCallback Of(T* owner, void (T::*handler)(const std::any&)) {
    return Make(owner, handler, [owner, handler](const std::any& p) { (owner->*handler)(p); });
  }
  /// A handler taking no payload.
  template <class T>
  static EventCallback Of(T* owner, void (T::*handler)()) {
    return Make(owner, handler, [owner, handler](const std::any&) { (owner->*handler)(); });
  }
  /// A handler taking a payload of type P; a payload of another kind is ignored.
  template <class T, class P>
  static EventCallback Of(T* owner, void (T::*handler)(P)) {
    using V = std::remove_cvref_t<P>;
    return Make(owner, handler, [owner, handler](const std::any& p) {
      if (const V* v = std::any_cast<V>(&p)) (owner->*handler)(*v);
    });
  }
  /// A lambda; `key` tells callbacks of one owner apart (same owner and key = same callback).
  static EventCallback Lambda(const eng::Object* owner, int key, Fn fn);

  bool operator==(const EventCallback& o) const { return owner_ == o.owner_ && key_ == o.key_; }
  bool OwnerAlive() const { return !hasOwner_ || eng::ObjectRegistry::Resolve(owner_) != nullptr; }
  void operator()(const std::any& payload) const { (*fn_)(payload); }

 private:
  template <class T, class H>
  static EventCallback Make(T* owner, H handler, Fn fn) {
    EventCallback c;
    c.hasOwner_ = owner != nullptr;
    c.owner_ = owner ? static_cast<const eng::Object*>(owner)->Id() : eng::ObjectId{};
    static_assert(sizeof(H) <= sizeof(c.key_) - sizeof(size_t));
    size_t type = typeid(H).hash_code();
    std::memcpy(c.key_.data(), &type, sizeof type);
    std::memcpy(c.key_.data() + sizeof type, &handler, sizeof handler);
    c.fn_ = std::make_shared<Fn>(std::move(fn));
    return c;
  }
  bool hasOwner_ = false;
  eng::ObjectId owner_;
  std::array<unsigned char, 32> key_{};
  std::shared_ptr<Fn> fn_;  // shared, so the post's snapshot calls the same function object
};

class EventDispatcher : public Singleton<EventDispatcher> {
 public:
  void RegisterListener(EventID eventID, EventCallback callback);
  void PostEvent(EventID eventID, const std::any& payload = {});
  /// Removes the last registration equal to the callback; the key stays (maybe empty).
  void RemoveListener(EventID eventID, const EventCallback& callback);
  void ClearAllListener();

  /// For tests and tools: whether the event has a key, and how many callbacks it holds.
  bool HasKey(EventID eventID) const { return _listeners.contains(eventID); }
  size_t ListenerCount(EventID eventID) const;

 private:
  std::map<EventID, std::vector<EventCallback>> _listeners;
};

/// Free helpers callable from any behaviour; the listener and sender arguments are not used.
namespace EventDispatcherExtension {
inline void RegisterListener(const void* /*listener*/, EventID eventID, EventCallback callback) {
  if (auto* hub = EventDispatcher::Ins()) hub->RegisterListener(eventID, std::move(callback));
}
inline void PostEvent(const void* /*sender*/, EventID eventID, const std::any& payload) {
  if (auto* hub = EventDispatcher::Ins()) hub->PostEvent(eventID, payload);
}
inline void PostEvent(const void* /*sender*/, EventID eventID) {
  if (auto* hub = EventDispatcher::Ins()) hub->PostEvent(eventID, std::any{});
}
}  // namespace EventDispatcherExtension
