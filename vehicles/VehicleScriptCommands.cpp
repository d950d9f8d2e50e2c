// Scripted-run queries of the vehicles: which kind is driven, its speed and hit points, and
// whether a named widget shows.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/script/ScriptRunner.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleHudLink.h"
#include "vehicles/VehicleSetup.h"

// The vehicle queries look up the driven vehicle anew at each call, so the answers follow boarding
// and leaving. On foot the numeric ones answer zero, so a script tells a standing vehicle from
// none by asking "vehicle" first.
void RegisterVehicleScriptCommands() {
  using Args = ScriptRunner::Args;
  ScriptRunner::RegisterQuery("vehicle", 0, [](const Args&) -> std::optional<std::string> {
    Vehicle* v = VehicleHudLink::DrivenVehicle();
    return v ? std::string(eng::EnumName(v->type)) : std::string("none");
  });
  ScriptRunner::RegisterQuery("vehicle.speed", 0, [](const Args&) -> std::optional<std::string> {
    Vehicle* v = VehicleHudLink::DrivenVehicle();
    char buf[32];
    // One decimal, so 42.37 reads "42.4" and no vehicle reads "0.0".
    std::snprintf(buf, sizeof buf, "%.1f", v ? v->SpeedKmh() : 0.f);
    return std::string(buf);
  });
  ScriptRunner::RegisterQuery("vehicle.hp", 0, [](const Args&) -> std::optional<std::string> {
    Vehicle* v = VehicleHudLink::DrivenVehicle();
    return std::to_string(v ? v->CurrentHp() : 0);
  });
  // Matches the exact object name among active objects. The flag is set and not cleared again, so
  // one match is enough; without an active scene the answer is "false".
  ScriptRunner::RegisterQuery("visible", 1, [](const Args& a) -> std::optional<std::string> {
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    bool shown = false;
    if (scene)
      scene->VisitActive([&](eng::GameObject& go) {
        if (go.Name() == a[0]) shown = true;
        return !shown;
      });
    return std::string(shown ? "true" : "false");
  });
}
