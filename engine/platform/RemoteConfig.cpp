/*
 * Serves integer settings from a JSON file in the user folder, and keeps the last address asked
 * for. Values pass through two maps: Fetch fills `fetched` on a worker thread, Activate copies it
 * to `active`, and GetLong reads `active`, so a fetch changes nothing for readers until Activate
 * is called. One mutex guards both maps.
 */
#include "engine/platform/RemoteConfig.h"

#include <future>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/UserFolder.h"

namespace eng {
namespace {
// A function-local static is built at the first call, so start-up code in other source files can
// use the service whatever the order of static initialisation.
std::unique_ptr<IRemoteConfig>& Slot() {
  static std::unique_ptr<IRemoteConfig> s;
  return s;
}
std::string& LastUrl() {
  static std::string u;
  return u;
}
}  // namespace

// With nothing installed, the desktop service is created on first use. The reference stops being
// valid once InstallRemoteConfig replaces the service, so fetch it again rather than keep it.
IRemoteConfig& RemoteConfig() {
  auto& s = Slot();
  if (!s) s = std::make_unique<DesktopRemoteConfig>();
  return *s;
}

// Installing null drops the current service, and the next RemoteConfig() call builds a fresh
// desktop one.
void InstallRemoteConfig(std::unique_ptr<IRemoteConfig> service) { Slot() = std::move(service); }

void DesktopRemoteConfig::Fetch(int, std::function<void(const FetchInfo&)> done) {
  // The scripted failure is taken and cleared on the calling thread, so it hits exactly one fetch.
  const FetchFailure fail = failNext_;
  failNext_ = FetchFailure::None;
  const std::string path = UserFolder::File(kFile);
  const std::string when = WallClock::Now().ToString();
  const double due = Time::UnscaledTime() + kDelay;
  // The file is read off the main thread. The answer reaches the main thread at the frame
  // the delay ends, waiting there for the read if it has not finished yet, so runs stay
  // deterministic however slow the worker is.
  std::shared_future<FetchInfo> result = std::async(std::launch::async, [store = values_, fail, path, when] {
    FetchInfo info;
    info.lastFetchTime = when;
    std::map<std::string, int64_t> values;
    if (fail != FetchFailure::None) {
      info.status = FetchStatus::Failure;
      info.failure = fail;
      info.outcome = TaskOutcome::Faulted;
      if (fail == FetchFailure::Throttled) info.throttledEndTime = when;
    } else if (auto text = AtomicFile::Read(path)) {
      try {
        auto j = nlohmann::json::parse(*text);
        // Thrown to land in the catch below, so valid JSON of the wrong shape, such as [1, 2], is
        // treated like a parse error.
        if (!j.is_object()) throw std::runtime_error("not an object");
        // Entries that are not integers are skipped without failing the fetch: {"a": 3, "b": 1.5,
        // "c": "x"} yields just a = 3.
        for (auto it = j.begin(); it != j.end(); ++it)
          if (it->is_number_integer()) values[it.key()] = it->get<int64_t>();
        info.status = FetchStatus::Success;
      } catch (const std::exception&) {
        info.malformedFile = true;
        info.status = FetchStatus::Failure;
        info.failure = FetchFailure::Other;
        info.outcome = TaskOutcome::Faulted;
      }
    } else {
      info.status = FetchStatus::Success;  // nothing published: no values, the defaults apply
    }
    std::lock_guard<std::mutex> lock(store->mutex);
    // A failed fetch keeps the values of the previous one. A missing file counts as success with
    // an empty map, so the next Activate clears the active values.
    if (info.status == FetchStatus::Success) store->fetched = std::move(values);
    return info;
  }).share();
  // The closure holds a copy of the shared future. Dropping the last reference to a std::async
  // result waits for its task, so without that copy Fetch itself would block on the read.
  MainThreadQueue::PostAt(
      [result, done = std::move(done)] {
        FetchInfo info = result.get();
        if (info.malformedFile) Log::Warning(std::string("remote config: ") + kFile + " is malformed; the defaults stay");
        done(info);
      },
      due);
}

void DesktopRemoteConfig::Activate(std::function<void()> done) {
  {
    std::lock_guard<std::mutex> lock(values_->mutex);
    // Copied rather than moved, so a second Activate without a new fetch keeps the same values.
    // The lock ends before `done` is posted.
    values_->active = values_->fetched;
  }
  MainThreadQueue::Post(std::move(done));
}

std::optional<int64_t> DesktopRemoteConfig::GetLong(const std::string& key) const {
  std::lock_guard<std::mutex> lock(values_->mutex);
  auto it = values_->active.find(key);
  if (it == values_->active.end()) return std::nullopt;
  return it->second;
}

void OpenUrl(const std::string& url) {
  LastUrl() = url;
  Log::Info("Open store page: " + url);
}

// Empty until the first OpenUrl; the reference is to the stored string, so its text changes with
// the next call.
const std::string& LastOpenedUrl() { return LastUrl(); }

}  // namespace eng
