/*
 * Keeps a list of callbacks per event and calls them synchronously when that event is posted.
 * EventSubscription ties one entry to an object's lifetime: it registers on construction and
 * removes on reset or destruction. Removal finds the entry by owner and key, so an equal callback
 * is enough.
 */
#include "core/events/EventDispatcher.h"

EventCallback EventCallback::Lambda(const eng::Object* owner, int key, Fn fn) {
  EventCallback c;
  c.hasOwner_ = owner != nullptr;
  c.owner_ = owner ? owner->Id() : eng::ObjectId{};
  std::memcpy(c.key_.data(), &key, sizeof key);
  c.key_.back() = 0xA5;  // lambdas never equal member handlers
  c.fn_ = std::make_shared<Fn>(std::move(fn));
  return c;
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
  _listeners[eventID].push_back(std::move(callback));
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& payload) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  // Callbacks whose owner is gone are dropped before the post.
  std::erase_if(it->second, [](const EventCallback& c) { return !c.OwnerAlive(); });
  if (it->second.empty()) {
    _listeners.erase(it);
    return;
  }
  // A callback that registers or removes listeners does not change who hears this post.
  std::vector<EventCallback> snapshot = it->second;
  // The owner is checked again because an earlier callback in this same post may have destroyed
  // it.
  for (const EventCallback& c : snapshot)
    if (c.OwnerAlive()) c(payload);
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  auto& list = it->second;
  // Searching from the back takes the newest duplicate: from A, B, A the last A goes and the first
  // keeps its turn.
  for (auto r = list.rbegin(); r != list.rend(); ++r)
    if (*r == callback) {
      list.erase(std::next(r).base());
      return;
    }
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

size_t EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = _listeners.find(eventID);
  return it == _listeners.end() ? 0 : it->second.size();
}

EventSubscription::EventSubscription(EventDispatcher* hub, EventID id, EventCallback cb)
    : hub_(hub), id_(id), cb_(std::move(cb)), active_(hub != nullptr) {
  if (hub) hub->RegisterListener(id_, cb_);
}

EventSubscription& EventSubscription::operator=(EventSubscription&& o) noexcept {
  if (this != &o) {
    // The old registration goes first; once the fields are overwritten, nothing here could remove
    // it.
    Reset();
    hub_ = o.hub_;
    id_ = o.id_;
    cb_ = std::move(o.cb_);
    active_ = o.active_;
    // Otherwise the moved-from object's destructor would remove the registration now held here.
    o.active_ = false;
  }
  return *this;
}

void EventSubscription::Reset() {
  if (!active_) return;
  active_ = false;
  if (EventDispatcher* hub = hub_.Get()) hub->RemoveListener(id_, cb_);
}
