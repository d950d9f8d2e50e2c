#pragma once
// Local notifications (reminders the system shows while the game is closed), behind an
// interface: phones have their own service; the desktop stand-in keeps the schedule in
// "notifications.json" in the user folder, written atomically once per change.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WallClock.h"

namespace eng {

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;
};

struct LocalNotification {
  std::string title, text;
  LocalDateTime fireTime;
  std::string largeIcon, smallIcon, channel;
  int repeatDays = 0;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual bool HasPermission() const = 0;
  /// Asks the player; the answer arrives later (HasPermission then tells).
  virtual void RequestPermission() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void CancelAll() = 0;
  virtual void Send(const LocalNotification& n) = 0;
  /// Makes the changes since the last commit durable (one write for a batch of sends).
  virtual void Commit() = 0;
  virtual std::vector<LocalNotification> Scheduled() const = 0;
  virtual std::vector<NotificationChannel> Channels() const = 0;
};

/// The desktop stand-in: permission is granted when asked; the schedule lives in the user
/// folder's "notifications.json".
class DesktopNotifications : public ILocalNotifications {
 public:
  static constexpr const char* kFile = "notifications.json";
  bool HasPermission() const override { return granted_; }
  void RequestPermission() override { granted_ = true; }
  void RegisterChannel(const NotificationChannel& channel) override;
  void CancelAll() override;
  void Send(const LocalNotification& n) override;
  void Commit() override;
  std::vector<LocalNotification> Scheduled() const override { return scheduled_; }
  std::vector<NotificationChannel> Channels() const override { return channels_; }
  /// Writes made so far (tests: one per committed change).
  int Writes() const { return writes_; }

 private:
  bool granted_ = false;
  bool dirty_ = false;
  int writes_ = 0;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
};

/// The game's notification service (installed at start-up; a desktop stand-in by default).
ILocalNotifications& Notifications();
void InstallNotifications(std::unique_ptr<ILocalNotifications> service);

}  // namespace eng
