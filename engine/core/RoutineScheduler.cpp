/*
 * Keeps coroutines and delayed calls in one list and runs those whose wait is over. Start runs a
 * routine up to its first wait; after that Tick checks each entry with Ready and hands it to
 * Resume. Stopping only marks an entry, and Compact later frees the coroutine and erases the
 * entry, which keeps indices and running frames valid during a tick.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace eng {

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_)
    if (e.co) e.co.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
  for (Entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto co = routine.Release();
  if (!co) return {};
  Entry e;
  e.id = nextId_++;
  e.owner = owner ? owner->Id() : ObjectId{};
  e.ownerPtr = owner;
  e.co = co;
  entries_.push_back(std::move(e));
  RoutineHandle h{entries_.back().id};
  Resume(entries_.size() - 1);  // run to the first wait, as the caller expects
  if (!ticking_) Compact();
  return h;
}

RoutineHandle RoutineScheduler::StartInvoke(Component* owner, std::function<void()> fn, float delay, float rate) {
  Entry e;
  e.id = nextId_++;
  e.owner = owner ? owner->Id() : ObjectId{};
  e.ownerPtr = owner;
  e.fn = std::move(fn);
  e.nextTime = Time::TimeD() + std::max(0.f, delay);
  e.rate = rate;
  entries_.push_back(std::move(e));
  return {entries_.back().id};
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!h.IsValid()) return;
  Entry* e = FindEntry(h.id);
  if (!e || e->stopped) return;
  e->stopped = true;
  // During a tick, or while this entry is on the call stack, removal is left to a later Compact.
  if (!e->running && !ticking_) Compact();
}

void RoutineScheduler::StopAllOf(const Component* owner, bool routines, bool invokes) {
  for (Entry& e : entries_) {
    if (e.ownerPtr != owner) continue;
    // An entry without a coroutine is a delayed call, so callers can stop either sort alone.
    if ((e.co && routines) || (!e.co && invokes)) e.stopped = true;
  }
  if (!ticking_) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  for (const Entry& e : entries_)
    if (e.id == h.id) return !e.stopped;
  return false;
}

bool RoutineScheduler::HasInvokes(const Component* owner) const {
  for (const Entry& e : entries_)
    if (e.ownerPtr == owner && !e.co && !e.stopped) return true;
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const Entry& e : entries_) n += !e.stopped;
  return n;
}

bool RoutineScheduler::Ready(const Entry& e) const {
  if (!e.co) return Time::TimeD() >= e.nextTime;
  const WaitState& w = e.co.promise().wait;
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::Frames: return Time::FrameCount() >= w.frame;
    // The small tolerance keeps a rounding error in the summed time from costing an extra frame.
    case WaitKind::GameTime: return Time::FrameCount() >= w.frame && Time::TimeD() >= w.time - 1e-9;
    case WaitKind::RealTime: return Time::FrameCount() >= w.frame && Time::UnscaledTime() >= w.time - 1e-9;
    // An empty condition counts as met, here and for While, so the routine cannot hang on it.
    case WaitKind::Until: return !w.condition || w.condition();
    case WaitKind::While: return !w.condition || !w.condition();
    // If the awaited routine sits earlier in the list, the waiter resumes in the tick where it
    // ends; otherwise one tick later.
    case WaitKind::Routine: return !IsRunning(w.routine);
  }
  return true;
}

void RoutineScheduler::Resume(size_t index) {
  Entry* e = &entries_[index];
  if (e->stopped) return;
  // Start comes here without Tick's owner check, so it is repeated.
  if (!e->owner.IsNone() && !ObjectRegistry::Resolve(e->owner)) {
    e->stopped = true;
    return;
  }
  uint64_t id = e->id;
  e->running = true;
  if (e->co) {
    // Cleared before resuming because the coroutine stores its next wait during the call.
    e->co.promise().wait = {};
    auto co = e->co;
    co.resume();  // may start or stop other entries (entries_ may grow: re-find ours)
    e = FindEntry(id);
    e->running = false;
    if (co.done()) e->stopped = true;
  } else {
    auto fn = e->fn;  // the call may cancel itself
    // Rescheduled before the call, and from the planned time rather than the current one: due at
    // 1.0 with a rate of 0.5, it is next due at 1.5 even if this tick came late. A one-shot
    // already counts as stopped while its function runs.
    if (e->rate > 0)
      e->nextTime += e->rate;
    else
      e->stopped = true;
    fn();
    e = FindEntry(id);
    e->running = false;
  }
}

void RoutineScheduler::Tick() {
  ticking_ = true;
  // Nothing is erased while ticking_ is set, so index i keeps naming the same entry.
  size_t n = entries_.size();  // routines started during this tick wait for the next one
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].stopped) continue;
    // An owner that is gone takes its routines with it, before any condition can touch it.
    if (!entries_[i].owner.IsNone() && !ObjectRegistry::Resolve(entries_[i].owner)) {
      entries_[i].stopped = true;
      continue;
    }
    if (Ready(entries_[i])) Resume(i);
  }
  ticking_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  for (Entry& e : entries_)
    if (e.stopped && !e.running && e.co) {
      // The handle does not own its frame, so it must be destroyed before the entry is erased.
      // Running entries are kept, as a coroutine may only be destroyed while suspended.
      e.co.destroy();
      e.co = {};
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped && !e.running; }),
                 entries_.end());
}

}  // namespace eng
