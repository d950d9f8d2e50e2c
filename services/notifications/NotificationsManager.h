#pragma once
// Weekly reminders: on every loss of focus the schedule is rebuilt as 14 notifications, at
// 11:00 and 20:00 on each of the next seven days, their messages rotating with the weekday.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/LocalNotifications.h"

class NotificationsManager : public eng::Component {
 public:
  static constexpr int length = 6;
  std::array<std::string, length> notiDataBuilder = {
      "Desert Battlefield🤩🤩 | Non-stop combat!",
      "Vast open world🥰🤗🥰 | Explore the vast desert!",
      "🤩🔫Diverse weapons🔫🤩 | Equip yourself for battle!",
      "👉👽Survival combat👉👽 | Fight to survive!",
      "Ultimate combat mechanics💉❄️ | Experience the thrill!",
      "Customize your character🤗👋 | Create your own style!"};

  static eng::NotificationChannel Channel();

  void Start() override;
  void OnApplicationFocus(bool focused) override;
  /// Cancels the schedule and sends the week's 14 reminders from `now`.
  void Schedule(const eng::LocalDateTime& now);
};
