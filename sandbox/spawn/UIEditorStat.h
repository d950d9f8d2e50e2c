#pragma once
// The stat editor (opened from the main menu): one row per character kind of DataManager's
// figures, made on the first opening and kept. Closing saves every figure and returns to the
// main menu.
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ui/screens/UICanvas.h"
#include "engine/ui/Button.h"
#include "sandbox/spawn/EditorStatItem.h"

class UIEditorStat : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnClose;
  /// Parent of the rows ("Content" of the "statScroll" view).
  eng::Handle<eng::GameObject> contentParentTf;
  std::vector<eng::Handle<EditorStatItem>> statItems;

  /// Opens; the first time, makes a row per kind that the catalogue knows.
  void Open() override;
  /// Closes and saves the figures (DataManager::WriteCharacterData).
  void CloseDirectly() override;
  void Awake() override;

 private:
  void OnClose();
  const nlohmann::json* layout_ = nullptr;
};
