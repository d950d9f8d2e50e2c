#include "core/ui/screens/ScreenSetup.h"
// Script queries of the screens: which screens are open, and which map is current.
#include "core/level/LevelManager.h"
#include "core/script/ScriptRunner.h"
#include "core/ui/screens/UIManager.h"

void RegisterScreenScriptCommands() {
  ScriptRunner::RegisterQuery("screens", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    std::string out;
    if (UIManager::Exists())
      for (const std::string& s : UIManager::Ins()->OpenScreens()) out += (out.empty() ? "" : ",") + s;
    return out;
  });
  // One screen by its exact type name (screens' names share prefixes: UIDead, UIDeadBackroom).
  ScriptRunner::RegisterQuery("screen.open", 1, [](const ScriptRunner::Args& a) -> std::optional<std::string> {
    bool open = UIManager::Exists() && UIManager::Ins()->IsOpened(a[0]);
    return std::string(open ? "true" : "false");
  });
  ScriptRunner::RegisterQuery("map", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    return eng::EnumName(LevelManager::Ins()->CurrentLevelType());
  });
}
