#pragma once
// Remote configuration (values the publisher changes without a new build), behind an
// interface. The desktop stand-in reads "remote_config.json" from the user folder on a worker
// thread and answers on the main thread after a short delay, as a network service would.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace eng {

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailure { None, Throttled, Other };
enum class TaskOutcome { Completed, Canceled, Faulted };

struct FetchInfo {
  FetchStatus status = FetchStatus::Pending;
  FetchFailure failure = FetchFailure::None;
  std::string throttledEndTime;
  std::string lastFetchTime;
  TaskOutcome outcome = TaskOutcome::Completed;
  /// The desktop stand-in's file was there but did not parse.
  bool malformedFile = false;
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual bool NetworkReachable() const = 0;
  /// Fetches fresh values (a cache age of 0 forces it); `done` runs on the main thread.
  virtual void Fetch(int cacheAgeSeconds, std::function<void(const FetchInfo&)> done) = 0;
  /// Makes the fetched values the active ones; `done` runs on the main thread.
  virtual void Activate(std::function<void()> done) = 0;
  /// An active integer value, or nothing when absent or not an integer.
  virtual std::optional<int64_t> GetLong(const std::string& key) const = 0;
};

class DesktopRemoteConfig : public IRemoteConfig {
 public:
  static constexpr const char* kFile = "remote_config.json";
  /// Seconds a fetch takes to answer.
  static constexpr double kDelay = 0.5;
  bool NetworkReachable() const override { return network_; }
  void Fetch(int cacheAgeSeconds, std::function<void(const FetchInfo&)> done) override;
  void Activate(std::function<void()> done) override;
  std::optional<int64_t> GetLong(const std::string& key) const override;
  /// Scripted outcomes: the network switched off, or the next fetch failing.
  void SetNetwork(bool on) { network_ = on; }
  void FailNextFetch(FetchFailure why) { failNext_ = why; }

 private:
  struct Values {
    std::mutex mutex;
    std::map<std::string, int64_t> fetched, active;
  };
  bool network_ = true;
  FetchFailure failNext_ = FetchFailure::None;
  // Shared with the worker reading the file, so a worker outliving the service stays safe.
  std::shared_ptr<Values> values_ = std::make_shared<Values>();
};

IRemoteConfig& RemoteConfig();
void InstallRemoteConfig(std::unique_ptr<IRemoteConfig> service);

/// Opens a store or web address: phones open the store page; the desktop logs it and keeps it
/// as the last address asked for (shown on the on-screen log).
void OpenUrl(const std::string& url);
const std::string& LastOpenedUrl();

}  // namespace eng
