/*
 * Builds the spawn menu from layout templates and the catalogue. Awake installs a shared item
 * builder, then creates a button and a hidden page for each category; a tab's entries are made
 * later, when the tab asks that builder for them. Uploaded pictures become extra entries in the
 * Nextbots tab, which must have been built first. Choosing one of those posts the generic template
 * and then the picture data.
 */
#include "sandbox/spawn/PopupEditor.h"

#include "core/audio/AudioManager.h"
#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/NextbotSpawnData.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

eng::GameObject* Child(eng::GameObject& root, const char* name) {
  eng::Transform* t = root.transform().Find(name);
  return t ? t->gameObject() : nullptr;
}

// Gives the object stored under key, or a shared empty object when the layout is null, the key is
// absent or its value is not an object. The empty one is static because a reference to it is
// returned.
const nlohmann::json& Node(const nlohmann::json* layout, const char* key) {
  static const nlohmann::json empty = nlohmann::json::object();
  if (!layout) return empty;
  auto it = layout->find(key);
  return it != layout->end() && it->is_object() ? *it : empty;
}

// Generic nextbot for uploaded faces: the custom nextbot's own entry when it names a template,
// else the first nextbot entry that does (all nextbots share one template).
const eng::Template* GenericNextbotTemplate() {
  const SpawnItemMap* bots = DataManager::Ins()->SpawnItemData().GetSpawnItemMap(SpawnItemCategory::Nextbots);
  if (!bots) return nullptr;
  if (const SpawnItemStat* custom = bots->Find(SpawnItemType::CustomNextbot))
    if (const eng::Template* t = custom->Template()) return t;
  for (const auto& [type, stat] : *bots)
    if (const eng::Template* t = stat.Template()) return t;
  return nullptr;
}

}  // namespace

void PopupEditor::Awake() {
  eng::GameObject& root = *gameObject();
  btnClose = BindButton(root, "btnClose", this, &PopupEditor::OnClose);
  // Borrowed, not owned. It stays null without a UIManager, and Node then yields empty nodes, so
  // the built-in defaults are used.
  if (UIManager* ui = UIManager::Ins()) layout_ = ui->GetUITemplate<PopupEditor>();
  // Entries are made by whichever popup owns the tab being shown.
  TabContent::SetItemBuilder([](TabContent& tab) {
    // The builder is static and captures nothing, so it finds its popup through the tab's parents.
    // A tab outside any PopupEditor gets no entries.
    if (PopupEditor* popup = tab.gameObject()->GetComponentInParent<PopupEditor>())
      popup->InitSpawnableItem(tab.Category(), tab);
  });
  BuildTabs();
  nextbotTemplate = GenericNextbotTemplate();
}

void PopupEditor::OnDestroy() {
  // Leave no builder pointing at a popup that is gone (a new popup sets its own).
  TabContent::SetItemBuilder(nullptr);
}

void PopupEditor::BuildTabs() {
  eng::GameObject& root = *gameObject();
  eng::GameObject* bar = Child(root, "tabBar");
  eng::GameObject* pages = Child(root, "pages");
  if (!bar || !pages) {
    eng::Log::Error(root.Name() + ": tabBar or pages not found");
    return;
  }
  eng::Scene& scene = *GetScene();
  // Must be matched by EndConstruction below: the missing-bar check returns before this point, and
  // a failed node uses continue rather than return.
  scene.BeginConstruction();
  std::vector<eng::Handle<TabContent>> tabs;
  for (const auto& entry : eng::EnumEntries<SpawnItemCategory>()) {
    SpawnItemCategory category = entry.value;
    std::string label = eng::EnumName(category);
    // Copied, since the name and text written below differ per category and the layout node is
    // shared by all tabs.
    nlohmann::json btnNode = Node(layout_, "tabTemplate");
    if (btnNode.empty()) btnNode = {{"type", "button"}, {"size", {160, 76}}};
    btnNode["name"] = label;
    btnNode["text"] = label;
    nlohmann::json pageNode = Node(layout_, "pageTemplate");
    if (pageNode.empty()) pageNode = {{"type", "scroll"}, {"anchor", "stretch"}};
    pageNode["name"] = label + "Page";
    eng::GameObject* tabGo = eng::ui::LayoutLoader::BuildNode(scene, btnNode, &bar->transform());
    eng::GameObject* page = eng::ui::LayoutLoader::BuildNode(scene, pageNode, &pages->transform());
    if (!tabGo || !page) continue;
    page->SetActive(false);
    auto* tab = tabGo->AddComponent<TabContent>();
    tab->category = category;
    tab->content = page;
    if (eng::GameObject* grid = Child(*page, "Content")) tab->itemParentContent = grid;
    tabs.emplace_back(tab);
  }
  auto* control = bar->AddComponent<TabControl>();
  control->tabButtons = tabs;
  tabControl = control;
  scene.EndConstruction();
}

TabContent* PopupEditor::Tab(SpawnItemCategory category) const {
  if (TabControl* c = tabControl.Get())
    for (auto& h : c->tabButtons)
      if (TabContent* t = h.Get(); t && t->Category() == category) return t;
  return nullptr;
}

std::vector<SpawnableItem*> PopupEditor::Items(SpawnItemCategory category) const {
  std::vector<SpawnableItem*> out;
  // Takes the entries registered with AddItem, skipping dead handles and items of other types.
  if (TabContent* t = Tab(category))
    for (auto& h : t->items)
      if (auto* item = dynamic_cast<SpawnableItem*>(h.Get())) out.push_back(item);
  return out;
}

void PopupEditor::Open() {
  UICanvas::Open();
  if (TabControl* c = tabControl.Get()) c->SelectTab(0);
  BringToFront();
  if (TabControl* c = tabControl.Get()) c->RepositionTabButtons();
}

void PopupEditor::Preload() {
  UICanvas::Preload();
  if (TabControl* c = tabControl.Get()) c->SelectTab(0);
}

// Makes the node and its component under the tab's grid but does not register it with the tab.
// InitSpawnableItem does that through AddItem; AddUploadedNextbot does not, which is why Items
// leaves uploaded entries out. Returns null when the tab has no grid or the node cannot be built.
SpawnableItem* PopupEditor::CreateEntry(TabContent& tab, const std::string& name) {
  eng::Transform* parent = tab.ItemParentContent();
  if (!parent) return nullptr;
  nlohmann::json node = Node(layout_, "entryTemplate");
  if (node.empty()) node = {{"type", "button"}, {"size", {190, 210}}};
  node["name"] = name;
  eng::Scene& scene = *GetScene();
  scene.BeginConstruction();
  eng::GameObject* go = eng::ui::LayoutLoader::BuildNode(scene, node, parent);
  SpawnableItem* item = go ? go->AddComponent<SpawnableItem>() : nullptr;
  scene.EndConstruction();
  return item;
}

void PopupEditor::InitSpawnableItem(SpawnItemCategory category, TabContent& tab) {
  const SpawnItemMap* map = DataManager::Ins()->SpawnItemData().GetSpawnItemMap(category);
  if (!map) return;
  for (const auto& [type, stat] : *map) {
    // Custom nextbots come only from uploaded pictures.
    if (type == SpawnItemType::CustomNextbot) continue;
    SpawnableItem* item = CreateEntry(tab, eng::EnumName(type));
    if (!item) continue;
    item->SetAds(stat.isAds);
    item->SetType(type);
    item->InitItem(stat);
    tab.AddItem(item);
    if (type == SpawnItemType::ImageUpload) specialItem = item;
  }
  KeepSpecialItemLast();
  // Remembered only once the entries exist, which is what lets AddUploadedNextbot treat a null
  // handle as not built yet.
  if (category == SpawnItemCategory::Nextbots) nextbotTab = &tab;
}

// Sibling order decides the place in the grid, so this has to run again after every addition. It
// does nothing until an ImageUpload entry has been made.
void PopupEditor::KeepSpecialItemLast() {
  if (SpawnableItem* special = specialItem.Get()) special->transform().SetAsLastSibling();
}

SpawnableItem* PopupEditor::AddUploadedNextbot(const eng::ImagePtr& picture, const UploadedImageData& data) {
  TabContent* tab = nextbotTab.Get();
  if (!tab) return nullptr;
  // Numbered by the grid's current child count, the ImageUpload entry included: with 12 children
  // the new entry is UploadedNextbot12, and the next is UploadedNextbot13.
  int index = int(tab->ItemParentContent() ? tab->ItemParentContent()->Children().size() : 0);
  SpawnableItem* item = CreateEntry(*tab, "UploadedNextbot" + std::to_string(index));
  if (!item) return nullptr;
  item->SetAds(false);
  item->SetSpecialize(SpawnItemSpecialize::None);
  item->SetType(SpawnItemType::CustomNextbot);
  item->SetSpriteAndName(picture, "");
  eng::Handle<PopupEditor> self(this);
  // The picture data is captured by value, so the entry does not depend on the caller's copy. The
  // template is read at the time of the click, and is posted as null if the popup has gone.
  item->AddButtonListener([self, data] {
    PopupEditor* popup = self.Get();
    Events::Post<EventID::OnChangeSpawnItem>(popup ? popup->nextbotTemplate : nullptr);
    NextbotSpawnData spawn;
    spawn.type = NextbotType::CustomNextbot;
    spawn.uploadImageData = data;
    Events::Post<EventID::OnChangeSpawnNextbot>(spawn);
  });
  KeepSpecialItemLast();
  return item;
}

void PopupEditor::OnClose() {
  if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(SFXType::ButtonClick);
  CloseDirectly();
}
