/*
 * Wires remote configuration, reminders and two popups into the game and lets scripts drive them.
 * SetupServices creates the components that act on their own, while the script commands change
 * what those components depend on: the clock, the application's focus and the desktop remote
 * configuration. Each command that succeeds runs one frame before it returns, so a following query
 * sees its effect.
 */
#include "services/ServicesSetup.h"

#include <cstdlib>

#include "core/script/ScriptRunner.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/WallClock.h"
#include "services/notifications/NotificationsManager.h"
#include "services/rating/PopupRating.h"
#include "services/remote/RemoteConfigFetcher.h"

void RegisterServicesScreens() {
  UIManager::RegisterScreen<PopupRating>();
  UIManager::RegisterScreen<PopupNoAds>();
}

void SetupServices(eng::Scene& scene) {
  // The fetched interval is static and outlives a scene, so it is put back to its default before
  // the new fetcher can set it.
  RemoteConfigFetcher::ResetFetched();
  scene.CreateGameObject("RemoteConfigFetcher")->AddComponent<RemoteConfigFetcher>();
  scene.CreateGameObject("NotificationsManager")->AddComponent<NotificationsManager>();
}

void RegisterServicesScriptCommands() {
  using Args = ScriptRunner::Args;
  ScriptRunner::RegisterCommand("clock", [](ScriptRunner& r, const Args& a) {
    // A wrong argument count and an unreadable date both end as nullopt and share one error; the
    // clock is then left unchanged.
    auto t = a.size() == 1 ? eng::LocalDateTime::Parse(a[0]) : std::nullopt;
    if (!t) return ScriptStatus::Error("clock takes YYYY-MM-DDTHH:MM");
    eng::WallClock::Set(*t);
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterCommand("app", [](ScriptRunner& r, const Args& a) {
    eng::Scene* s = eng::SceneManager::ActiveScene();
    if (a.size() != 1 || !s) return ScriptStatus::Error("app takes background, foreground or focus-lost");
    // Going to the background drops focus before pausing, and coming back undoes the two in
    // reverse order. Loss of focus is what makes NotificationsManager rebuild its schedule, so
    // both `background` and `focus-lost` lead to it.
    if (a[0] == "background") {
      s->BroadcastApplicationFocus(false);
      s->BroadcastApplicationPause(true);
    } else if (a[0] == "foreground") {
      s->BroadcastApplicationPause(false);
      s->BroadcastApplicationFocus(true);
    } else if (a[0] == "focus-lost") {
      s->BroadcastApplicationFocus(false);
    } else {
      return ScriptStatus::Error("app takes background, foreground or focus-lost");
    }
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  // Scripted answers of the desktop stand-ins: `service network off|on`, `service remote fail`.
  ScriptRunner::RegisterCommand("service", [](ScriptRunner& r, const Args& a) {
    // The cast gives null when another remote configuration is in use, and each form of the
    // command then ends in the error. RemoteConfigFetcher tests the network once, in Start, so
    // switching it on later does not make that component fetch.
    auto* remote = dynamic_cast<eng::DesktopRemoteConfig*>(&eng::RemoteConfig());
    if (a.size() == 2 && a[0] == "network" && remote && (a[1] == "off" || a[1] == "on"))
      remote->SetNetwork(a[1] == "on");
    else if (a.size() == 2 && a[0] == "remote" && remote && a[1] == "fail")
      remote->FailNextFetch(eng::FetchFailure::Other);
    else if (a.size() == 2 && a[0] == "remote" && remote && a[1] == "throttle")
      remote->FailNextFetch(eng::FetchFailure::Throttled);
    else
      return ScriptStatus::Error("service takes network off|on or remote fail|throttle");
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterQuery("notifications", 0, [](const Args&) -> std::optional<std::string> {
    return std::to_string(eng::Notifications().Scheduled().size());
  });
  ScriptRunner::RegisterQuery("notification", 1, [](const Args& a) -> std::optional<std::string> {
    char* end = nullptr;
    long i = std::strtol(a[0].c_str(), &end, 10);
    auto list = eng::Notifications().Scheduled();
    // Indexes count from 0, so with 14 reminders 0 to 13 are valid. Trailing characters, as in
    // "2x", and numbers out of range give no value.
    if (!end || *end || i < 0 || i >= long(list.size())) return std::nullopt;
    const eng::LocalNotification& n = list[size_t(i)];
    return n.fireTime.ToString() + " " + n.title + "|" + n.text;
  });
  ScriptRunner::RegisterQuery("ads.interval", 0, [](const Args&) -> std::optional<std::string> {
    // Reads 30 until a fetch has succeeded and its values have been activated.
    return std::to_string(RemoteConfigFetcher::FetchedTimeShowAds());
  });
}
