#include "core/ui/screens/ScreenSetup.h"
// Script queries of the screens: which screens are open, the notice showing, and which map is
// current.
#include "core/level/LevelManager.h"
#include "core/script/ScriptRunner.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/screens/UINotice.h"

void RegisterScreenScriptCommands() {
  ScriptRunner::RegisterQuery("screens", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    std::string out;
    if (UIManager::Exists())
      for (const std::string& s : UIManager::Ins()->OpenScreens()) out += (out.empty() ? "" : ",") + s;
    return out;
  });
  ScriptRunner::RegisterQuery("notice", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    return UINotice::Showing();
  });
  ScriptRunner::RegisterQuery("map", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    return eng::EnumName(LevelManager::Ins()->CurrentLevelType());
  });
}
