#include "core/ui/screens/ScreenSetup.h"
// Script queries of the screens: which screens are open, which map is current, and which
// weapon the sandbox HUD shows as selected.
#include "core/level/LevelManager.h"
#include "core/script/ScriptRunner.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"

void RegisterScreenScriptCommands() {
  ScriptRunner::RegisterQuery("screens", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    std::string out;
    if (UIManager::Exists())
      for (const std::string& s : UIManager::Ins()->OpenScreens()) out += (out.empty() ? "" : ",") + s;
    return out;
  });
  ScriptRunner::RegisterQuery("hud.weapon", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    UIGameplay* hud = UIManager::Exists() ? UIManager::Ins()->Find<UIGameplay>() : nullptr;
    if (!hud) return std::string("none");
    auto lit = [](const eng::Handle<eng::GameObject>& h) { return h.Get() && h.Get()->ActiveSelf(); };
    if (lit(hud->gravyGunHighlight)) return eng::EnumName(hud->SpawnGunWeapon());
    if (lit(hud->mainGunHighlight)) return eng::EnumName(hud->isMelee ? WeaponType::Crowbar : hud->mainGunWeapon);
    if (lit(hud->spawnWormHighlight)) return eng::EnumName(hud->SpecialGunWeapon());
    return std::string("none");
  });
  ScriptRunner::RegisterQuery("map", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    return eng::EnumName(LevelManager::Ins()->CurrentLevelType());
  });
}
