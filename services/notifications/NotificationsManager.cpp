/*
 * Turns a loss of focus into a fresh set of weekly reminders. Start secures the permission and the
 * channel the reminders name; Schedule then cancels the old set, sends the new one and commits it.
 */
#include "services/notifications/NotificationsManager.h"

#include "engine/core/Log.h"

eng::NotificationChannel NotificationsManager::Channel() {
  eng::NotificationChannel c;
  c.id = "default_channel";
  c.name = "Default Channel";
  c.importance = 3;
  c.description = "Full Lives";
  return c;
}

void NotificationsManager::Start() {
  eng::ILocalNotifications& n = eng::Notifications();
  if (!n.HasPermission()) n.RequestPermission();
  n.RegisterChannel(Channel());
}

void NotificationsManager::OnApplicationFocus(bool focused) {
  if (focused || notiDataBuilder[0].empty()) return;
  Schedule(eng::WallClock::Now());
}

void NotificationsManager::Schedule(const eng::LocalDateTime& now) {
  eng::ILocalNotifications& service = eng::Notifications();
  service.CancelAll();
  const int d = now.weekday;
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 1; ++j) {
      // A day uses two messages, so each weekday starts two further on. Weekday 4 starts at 8 % 6
      // = 2; there i = 3, j = 1 gives (6 + 1 + 2) % 6 = 3.
      const int index = (2 * i + j + (2 * d % 6)) % 6;
      const std::string& message = notiDataBuilder[size_t(index)];
      if (message.empty()) {
        eng::Log::Warning("notification " + std::to_string(index) + " has no message; skipped");
        continue;
      }
      eng::LocalNotification n;
      size_t bar = message.find('|');
      if (bar == std::string::npos) {
        eng::Log::Warning("notification " + std::to_string(index) + " has no \"|\"; its text is empty");
        n.title = message;
      } else {
        n.title = message.substr(0, bar);
        n.text = message.substr(bar + 1);
      }
      const int h = j == 0 ? 11 : 20;
      eng::LocalDateTime fire = now;
      fire.hour = h;
      fire.minute = 0;
      fire.second = 0;
      // An hour already reached moves a week on: at 15:00 today's 11:00 reminder goes 7 days
      // ahead, while the 20:00 one stays today.
      fire = fire.PlusDays(i == 0 && now.hour >= h ? 7 : i);
      n.fireTime = fire;
      n.largeIcon = "icon_0";
      n.smallIcon = "icon_1";
      n.repeatDays = 7;
      n.channel = Channel().id;
      service.Send(n);
    }
  service.Commit();
}
