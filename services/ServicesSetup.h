#pragma once
// The platform services the game reaches besides advertisements: remote configuration, weekly
// reminders, the rating and no-ads popups, and their scripted-run commands.
namespace eng {
class Scene;
}
/// Registers the rating and no-ads popups (opened by name).
void RegisterServicesScreens();
/// Places the remote-configuration fetch and the reminders' manager in the game scene.
void SetupServices(eng::Scene& scene);
/// `clock`, `app`, `service` commands; `notifications`, `notification N`, `timeshowads` queries.
void RegisterServicesScriptCommands();
