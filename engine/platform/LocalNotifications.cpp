/*
 * Holds the process's notification service and implements the desktop one, which keeps its
 * schedule in memory. CancelAll and Send only change that list and mark it dirty; Commit then
 * writes the whole list as JSON. Cancelling and sending a full batch before one Commit therefore
 * costs a single write.
 */
#include "engine/platform/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/UserFolder.h"

namespace eng {
namespace {
std::unique_ptr<ILocalNotifications>& Slot() {
  static std::unique_ptr<ILocalNotifications> s;
  return s;
}
}  // namespace

ILocalNotifications& Notifications() {
  auto& s = Slot();
  // Made on first use, and again after a null install, then with an empty schedule.
  if (!s) s = std::make_unique<DesktopNotifications>();
  return *s;
}

void InstallNotifications(std::unique_ptr<ILocalNotifications> service) { Slot() = std::move(service); }

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  for (auto& c : channels_)
    if (c.id == channel.id) {
      // A known id is overwritten in place, so ids stay unique and the order holds.
      c = channel;
      return;
    }
  channels_.push_back(channel);
}

void DesktopNotifications::CancelAll() {
  // Cancelling an empty schedule leaves the dirty flag alone, so it causes no write by itself.
  if (scheduled_.empty()) return;
  scheduled_.clear();
  dirty_ = true;
}

void DesktopNotifications::Send(const LocalNotification& n) {
  scheduled_.push_back(n);
  dirty_ = true;
}

void DesktopNotifications::Commit() {
  if (!dirty_) return;
  dirty_ = false;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const LocalNotification& n : scheduled_)
    list.push_back({{"title", n.title},
                    {"text", n.text},
                    {"fireTime", n.fireTime.ToString()},
                    {"repeatDays", n.repeatDays},
                    {"channel", n.channel},
                    {"largeIcon", n.largeIcon},
                    {"smallIcon", n.smallIcon}});
  ++writes_;
  if (!AtomicFile::Write(UserFolder::File(kFile), list.dump(2) + "\n"))
    Log::Warning("notifications: the schedule could not be written");
}

}  // namespace eng
