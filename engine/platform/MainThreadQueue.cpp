/*
 * Keeps calls posted from different threads in one mutex-guarded list, each with its due time,
 * until Drain takes out and runs those that are due.
 */
#include "engine/platform/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "engine/core/Time.h"

namespace eng {
namespace {
struct Entry {
  double due;
  std::function<void()> fn;
};
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::vector<Entry>& Entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn, double delaySeconds) {
  // A negative delay counts as zero.
  PostAt(std::move(fn), Time::UnscaledTime() + (delaySeconds > 0 ? delaySeconds : 0));
}

void MainThreadQueue::PostAt(std::function<void()> fn, double due) {
  std::lock_guard<std::mutex> lock(Mutex());
  Entries().push_back({due, std::move(fn)});
}

void MainThreadQueue::Drain(double now) {
  std::vector<Entry> due;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    auto& all = Entries();
    for (auto it = all.begin(); it != all.end();) {
      if (it->due <= now) {
        due.push_back(std::move(*it));
        it = all.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Runs after the lock is released: a call may itself Post, which would otherwise lock the same
  // non-recursive mutex twice. Such a post lands in the shared list, not in this batch.
  for (Entry& e : due) e.fn();
}

void MainThreadQueue::Clear() {
  std::lock_guard<std::mutex> lock(Mutex());
  Entries().clear();
}

size_t MainThreadQueue::Pending() {
  std::lock_guard<std::mutex> lock(Mutex());
  return Entries().size();
}

}  // namespace eng
