#pragma once
// Runs the routines and delayed calls of one scene. Each entry belongs to a component; it is
// dropped when stopped, when its owner is destroyed or its object deactivated, or when it ends.
#include <coroutine>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Component;

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  /// Starts a routine for owner and runs it to its first wait.
  RoutineHandle Start(Component* owner, Routine routine);
  /// A delayed call (rate <= 0: once) in game time.
  RoutineHandle StartInvoke(Component* owner, std::function<void()> fn, float delay, float rate);
  void Stop(RoutineHandle h);
  void StopAllOf(const Component* owner, bool routines = true, bool invokes = true);
  bool IsRunning(RoutineHandle h) const;
  bool HasInvokes(const Component* owner) const;
  size_t Count() const;

  /// Resumes every routine whose wait is over; once per frame, after Update.
  void Tick();

 private:
  struct Entry {
    uint64_t id = 0;
    ObjectId owner;
    const Component* ownerPtr = nullptr;
    std::coroutine_handle<Routine::promise_type> co;  // empty for a delayed call
    std::function<void()> fn;
    double nextTime = 0;
    float rate = 0;
    bool stopped = false;
    bool running = false;
  };
  bool Ready(const Entry& e) const;
  void Resume(size_t index);
  void Compact();
  Entry* FindEntry(uint64_t id);

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace eng
