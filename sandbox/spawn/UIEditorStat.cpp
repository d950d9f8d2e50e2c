/*
 * Fills a scrolling list with one editable row per character kind and saves the figures when the
 * screen closes. Awake finds the list's parent and the layout, and Open depends on both to build
 * the rows from "rowTemplate". OnClose wraps CloseDirectly with the click sound and the way back
 * to the main menu.
 */
#include "sandbox/spawn/UIEditorStat.h"

#include "core/audio/AudioManager.h"
#include "core/data/DataManager.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/widgets/WidgetLayout.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutLoader.h"

void UIEditorStat::Awake() {
  eng::GameObject& root = *gameObject();
  btnClose = BindButton(root, "btnClose", this, &UIEditorStat::OnClose);
  if (!contentParentTf.Get())
    if (eng::Transform* t = root.transform().Find("statScroll"))
      if (eng::Transform* c = t->Find("Content")) contentParentTf = c->gameObject();
  if (UIManager* ui = UIManager::Ins()) layout_ = ui->GetUITemplate<UIEditorStat>();
}

void UIEditorStat::Open() {
  UICanvas::Open();
  BringToFront();
  // Having rows is the mark that building is done, so an opening that made none, for example
  // because the template was missing, tries again next time.
  if (!statItems.empty()) return;
  eng::GameObject* parent = contentParentTf.Get();
  if (!parent || !layout_ || !layout_->contains("rowTemplate")) return;
  const nlohmann::json& row = (*layout_)["rowTemplate"];
  eng::Scene& scene = *GetScene();
  DataManager* dm = DataManager::Ins();
  for (const auto& [type, stat] : dm->CharacterStatMap()) {
    const SpawnItemStat* record = dm->SpawnItemData().GetSpawnItemStat(type);
    if (!record) continue;
    // The layout is shared and const, so each row renames its own copy.
    nlohmann::json node = row;
    node["name"] = "Stat" + eng::EnumName(type);
    scene.BeginConstruction();
    eng::GameObject* go = eng::ui::LayoutLoader::BuildNode(scene, node, &parent->transform());
    EditorStatItem* item = nullptr;
    if (go) {
      WidgetLayout::AttachWidgets(*go, node);
      item = go->AddComponent<EditorStatItem>();
    }
    scene.EndConstruction();
    // Tested only after EndConstruction, so a failed build still closes the construction bracket.
    if (!item) continue;
    item->InitSpawnItem(type, *record);
    statItems.emplace_back(item);
  }
}

void UIEditorStat::CloseDirectly() {
  UICanvas::CloseDirectly();
  // Saving here and not in OnClose also covers closings that do not come from the button.
  DataManager::Ins()->WriteCharacterData();
}

void UIEditorStat::OnClose() {
  if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(SFXType::ButtonClick);
  CloseDirectly();
  UIManager::Ins()->OpenUI<UIMainMenu>();
}
