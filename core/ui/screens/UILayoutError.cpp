/*
 * Shows a fallback screen when another screen's layout file is damaged, and leads the player back
 * from it. ShowFor records the failed screen in failedScreen, and OnBack reads it to choose
 * between returning to the main menu and quitting.
 */
#include "core/ui/screens/UILayoutError.h"

#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/Application.h"

// The layout is held in code, so this screen can be built without reading a layout file of its
// own.
const char* UILayoutError::Layout() {
  return R"({"canvas": {"reference": [1920, 1080], "match": 0.5, "sortOrder": 40},
    "children": [{"type": "image", "name": "errorShade", "anchor": "stretch", "color": "bg", "raycast": true},
                 {"type": "text", "name": "txtError", "anchor": "center", "pos": [0, -80], "size": [1500, 260],
                  "text": "", "fontSize": 40, "align": "center", "valign": "middle", "wrap": true, "textColor": "text"},
                 {"type": "button", "name": "btnErrorBack", "sprite": "rounded", "anchor": "center", "pos": [0, 160],
                  "size": [560, 110], "color": "accent", "text": "Back to menu", "fontSize": 40, "bold": true}]})";
}

void UILayoutError::Awake() {
  eng::GameObject& root = *gameObject();
  txtError = eng::ui::Bind<eng::ui::Text>(root, "txtError");
  btnErrorBack = BindButton(root, "btnErrorBack", this, &UILayoutError::OnBack);
}

void UILayoutError::ShowFor(const std::string& screenType) {
  UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr;
  UILayoutError* screen = ui ? ui->GetUI<UILayoutError>() : nullptr;
  // With no manager or no screen to show, the call ends quietly and the caller gets no result.
  if (!screen) return;
  screen->failedScreen = screenType;
  if (auto* t = screen->txtError.Get())
    t->text = "This screen could not be shown: the file UI/" + screenType + ".json is damaged.";
  // With the main menu's own file damaged there is no menu to go back to.
  const bool menuBroken = screenType == "UIMainMenu";
  // The caption is set on every call, so a "Quit" left by an earlier failure does not linger. For
  // "UISetting" it reads "Back to menu".
  if (auto* b = screen->btnErrorBack.Get())
    if (eng::Transform* label = b->transform().Find("Label"))
      if (auto* text = label->gameObject()->GetComponent<eng::ui::Text>()) text->text = menuBroken ? "Quit" : "Back to menu";
  screen->Setup();
  screen->Open();
  screen->BringToFront();
}

void UILayoutError::OnBack() {
  PlayClickSound();
  CloseDirectly();
  // Opening the main menu would need the very file that failed, so the game quits instead.
  if (failedScreen == "UIMainMenu") {
    eng::Application::Quit();
    return;
  }
  UIManager* ui = UIManager::Ins();
  GameManager::ChangeState(GameState::MainMenu);
  ui->CloseAll();
  ui->OpenUI<UIMainMenu>();
  if (LevelManager* levels = LevelManager::Ins()) levels->OnBackToMainMenu();
  ui->ActivePlayerUI(false);
}
