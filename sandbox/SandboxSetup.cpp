/*
 * Ties the main menu's stat editor screen to a factory that adds a UIEditorStat to the given
 * object.
 */
#include "sandbox/SandboxSetup.h"

#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "sandbox/spawn/UIEditorStat.h"

void RegisterSandboxScreens() {
  UIManager::RegisterScreen(UIMainMenu::kStatEditor, [](eng::GameObject& go) -> UICanvas* { return go.AddComponent<UIEditorStat>(); });
}
