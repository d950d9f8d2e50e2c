#pragma once
// The event hub: behaviours that do not know each other register callbacks for an EventID and
// post events with one optional payload. Every callback of a post runs at once, in registration
// order, with the same payload.
//
// Payloads are typed: each EventID declares its payload once (core/events/EventPayloads.h), and
// Listen<E> / Post<E> accept only that type, so a mismatch is a compile error rather than a call
// that silently never arrives.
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
#include "core/events/EventPayloads.h"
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

class EventDispatcher;

/// Whether a member handler fits event E: it takes nothing, or E's payload.
template <EventID E, class H>
struct HandlerFits : std::false_type {};
template <EventID E, class T>
struct HandlerFits<E, void (T::*)()> : std::true_type {};
template <EventID E, class T, class P>
struct HandlerFits<E, void (T::*)(P)> : std::bool_constant<HandlesPayloadOf<E, P>> {};

/// A registration that removes itself when destroyed (or reset), so a behaviour holding one as a
/// field needs no hand-written removal. Move-only. The hub is held weakly: a subscription that
/// outlives the hub does nothing when it goes.
class EventSubscription {
 public:
  EventSubscription() = default;
  EventSubscription(EventDispatcher* hub, EventID id, EventCallback cb);
  EventSubscription(EventSubscription&& o) noexcept { *this = std::move(o); }
  EventSubscription& operator=(EventSubscription&& o) noexcept;
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  ~EventSubscription() { Reset(); }
  /// Removes the registration now; harmless when already removed.
  void Reset();
  bool Active() const { return active_; }

 private:
  eng::Handle<EventDispatcher> hub_;
  EventID id_{};
  EventCallback cb_;
  bool active_ = false;
};

class EventDispatcher : public Singleton<EventDispatcher> {
 public:
  /// Registers a member handler for event E. The handler takes E's payload (by value or const
  /// reference), or nothing. Repeated registration of the same owner and handler adds it again.
  template <EventID E, class T, class P>
    requires HandlesPayloadOf<E, P>
  void Listen(T* owner, void (T::*handler)(P)) {
    RegisterListener(E, EventCallback::Of(owner, handler));
  }
  template <EventID E, class T>
  void Listen(T* owner, void (T::*handler)()) {
    RegisterListener(E, EventCallback::Of(owner, handler));
  }
  /// Registers a function object for event E; `key` tells an owner's lambdas apart (the same
  /// owner and key make the same callback). The function takes E's payload, or nothing.
  template <EventID E, class Fn>
  void Listen(const eng::Object* owner, int key, Fn fn) {
    RegisterListener(E, EventCallback::Lambda(owner, key, Wrap<E>(std::move(fn))));
  }
  /// Removes the last registration of this owner and handler for E (harmless when none).
  template <EventID E, class T, class P>
    requires HandlesPayloadOf<E, P>
  void Unlisten(T* owner, void (T::*handler)(P)) {
    RemoveListener(E, EventCallback::Of(owner, handler));
  }
  template <EventID E, class T>
  void Unlisten(T* owner, void (T::*handler)()) {
    RemoveListener(E, EventCallback::Of(owner, handler));
  }
  template <EventID E>
  void Unlisten(const eng::Object* owner, int key) {
    RemoveListener(E, EventCallback::Lambda(owner, key, {}));
  }
  /// As Listen, returning a subscription that removes the registration when it is destroyed.
  template <EventID E, class T, class H>
  [[nodiscard]] EventSubscription Subscribe(T* owner, H handler) {
    static_assert(HandlerFits<E, H>::value, "the handler must take the event's payload type, or nothing");
    return EventSubscription(this, E, EventCallback::Of(owner, handler));
  }
  template <EventID E, class Fn>
  [[nodiscard]] EventSubscription Subscribe(const eng::Object* owner, int key, Fn fn) {
    return EventSubscription(this, E, EventCallback::Lambda(owner, key, Wrap<E>(std::move(fn))));
  }

  /// Posts event E: every callback registered for it runs now, in registration order.
  template <EventID E>
    requires std::is_void_v<PayloadOf<E>>
  void Post() {
    PostEvent(E, std::any{});
  }
  template <EventID E, class A>
    requires PostableAs<E, A>
  void Post(A&& payload) {
    PostEvent(E, std::any(PayloadOf<E>(std::forward<A>(payload))));
  }

  /// For recorders in tests and tools: a callback that receives any event's payload as posted.
  void ListenRaw(EventID eventID, const eng::Object* owner, int key, EventCallback::Fn fn) {
    RegisterListener(eventID, EventCallback::Lambda(owner, key, std::move(fn)));
  }
  void ClearAllListener();

  /// For tests and tools: whether the event has a key, and how many callbacks it holds.
  bool HasKey(EventID eventID) const { return _listeners.contains(eventID); }
  size_t ListenerCount(EventID eventID) const;

 private:
  friend class EventSubscription;
  template <EventID E, class Fn>
  static EventCallback::Fn Wrap(Fn fn) {
    using P = PayloadOf<E>;
    if constexpr (std::is_void_v<P>) {
      static_assert(std::is_invocable_v<Fn&>, "a callback of an event without payload takes nothing");
      return [fn = std::move(fn)](const std::any&) mutable { fn(); };
    } else if constexpr (std::is_invocable_v<Fn&, const P&>) {
      return [fn = std::move(fn)](const std::any& p) mutable {
        if (const P* v = std::any_cast<P>(&p)) fn(*v);
      };
    } else {
      static_assert(std::is_invocable_v<Fn&>, "the callback must take the event's payload type, or nothing");
      return [fn = std::move(fn)](const std::any&) mutable { fn(); };
    }
  }
  void RegisterListener(EventID eventID, EventCallback callback);
  void PostEvent(EventID eventID, const std::any& payload);
  /// Removes the last registration equal to the callback; the key stays (maybe empty).
  void RemoveListener(EventID eventID, const EventCallback& callback);

  std::map<EventID, std::vector<EventCallback>> _listeners;
};

/// Posting from anywhere: does nothing when no hub exists (between scenes, in small fixtures).
namespace Events {
template <EventID E, class... A>
void Post(A&&... payload) {
  if (auto* hub = EventDispatcher::Ins()) hub->template Post<E>(std::forward<A>(payload)...);
}
template <EventID E, class T, class H>
void Listen(T* owner, H handler) {
  if (auto* hub = EventDispatcher::Ins()) hub->template Listen<E>(owner, handler);
}
template <EventID E, class T, class H>
void Unlisten(T* owner, H handler) {
  if (auto* hub = EventDispatcher::Ins()) hub->template Unlisten<E>(owner, handler);
}
}  // namespace Events
