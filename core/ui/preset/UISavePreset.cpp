/*
 * Runs the preset screen: it lists the saved scenes as cards and saves, loads, overwrites or
 * deletes them. The selection lives in currentKey, which card clicks set and the load and delete
 * buttons read. Saving passes through a naming popup and, for a name already listed, an overwrite
 * popup on top of it. Saves and deletes go to storage first, then ReloadPresetItems rebuilds the
 * cards from the stored names and selects the first one.
 */
#include "core/ui/preset/UISavePreset.h"

#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/level/preset/PresetStore.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "core/types/IRewardedAds.h"

namespace {
// Both helpers skip an empty handle, so a widget missing from the layout costs only its own
// effect.
void SetInteractable(const eng::Handle<eng::ui::Button>& b, bool on) {
  if (auto* btn = b.Get()) btn->interactable = on;
}

void SetActive(const eng::Handle<eng::GameObject>& h, bool on) {
  if (auto* go = h.Get()) go->SetActive(on);
}
}  // namespace

void UISavePreset::Awake() {
  eng::GameObject& root = *gameObject();
  btnSave = BindButton(root, "btnSave", this, &UISavePreset::OnSave);
  btnLoad = BindButton(root, "btnLoad", this, &UISavePreset::LoadCurrentPreset);
  btnDelete = BindButton(root, "btnDelete", this, &UISavePreset::DeleteCurrentKey);
  btnClose = BindButton(root, "btnClose", this, &UISavePreset::OnClose);
  backgroundCity = eng::ui::BindObject(root, "backgroundCity");
  popupSave = eng::ui::BindObject(root, "popupSave");
  btnSaveWithName = BindButton(root, "btnSaveWithName", this, &UISavePreset::CheckFileNameExisted);
  btnCancel = BindButton(root, "btnCancel", this, &UISavePreset::OnCancel);
  inputField = eng::ui::Bind<eng::ui::InputField>(root, "inputField");
  // The field itself stops typing at the longest name allowed; TypedName still cleans the text
  // before use.
  if (auto* f = inputField.Get()) f->maxLength = int(PresetNames::kMaxNameLength);
  warningText = eng::ui::BindObject(root, "warningText");
  popupOverwrite = eng::ui::BindObject(root, "popupOverwrite");
  // Overwriting goes straight to SavePreset, which reads the input field again, so the typed text
  // must stay in place while this popup is up.
  btnOverwrite = BindButton(root, "btnOverwrite", this, &UISavePreset::SavePreset);
  btnDiscard = BindButton(root, "btnDiscard", this, &UISavePreset::OnDiscard);
  messageText = eng::ui::Bind<eng::ui::Text>(root, "messageText");
  // Without presetList/Content in the layout the parent stays empty, and ReloadPresetItems then
  // builds no cards.
  if (eng::Transform* list = root.transform().Find("presetList"))
    if (eng::Transform* content = list->Find("Content")) presetContentParent = content->gameObject();
  cardsEmpty_ = eng::ui::BindObject(root, "txtEmpty");
}

void UISavePreset::Open() {
  UICanvas::Open();
  const bool menu = GameManager::IsState(GameState::MainMenu);
  if (auto* b = btnSave.Get()) b->gameObject()->SetActive(!menu);
  SetActive(backgroundCity, menu);
  SetActive(popupSave, false);
  SetActive(popupOverwrite, false);
  ShowMessage("");
  // The flag starts true, so the first opening builds the cards. Later openings keep them and only
  // reset the selection, since SavePreset and DeleteCurrentKey rebuild the list themselves.
  if (isFileChanged) {
    ReloadPresetItems();
    isFileChanged = false;
  } else {
    SelectFirst();
    UpdateButtons();
  }
  if (UIManager* ui = UIManager::Ins()) ui->ActivePlayerUI(false);
  BringToFront();
}

void UISavePreset::CloseDirectly() {
  SetActive(warningText, false);
  UICanvas::CloseDirectly();
  if (!GameManager::IsState(GameState::MainMenu))
    if (UIManager* ui = UIManager::Ins()) ui->ActivePlayerUI(true);
}

// The overwrite popup opens while the naming popup is still active, so it is tested first. With
// both up, three presses close the overwrite popup, the naming popup and then the screen.
void UISavePreset::BackKey() {
  if (auto* o = popupOverwrite.Get(); o && o->ActiveSelf()) return OnDiscard();
  if (auto* p = popupSave.Get(); p && p->ActiveSelf()) return OnCancel();
  OnClose();
}

void UISavePreset::DeselectAll() {
  for (auto& h : presets)
    if (PresetItem* p = h.Get()) p->IsSelected(false);
}

// Keeps currentKey in step with the cards: it names the first one, or is empty when there is none,
// which the load and delete actions check for.
void UISavePreset::SelectFirst() {
  DeselectAll();
  PresetItem* first = presets.empty() ? nullptr : presets.front().Get();
  if (first) {
    first->IsSelected(true);
    currentKey = first->Key();
  } else {
    currentKey.clear();
  }
}

void UISavePreset::UpdateButtons() {
  const bool any = !presets.empty();
  SetInteractable(btnLoad, any);
  SetInteractable(btnDelete, any);
  if (cardsEmpty_) cardsEmpty_->SetActive(!any);
}

void UISavePreset::ReloadPresetItems() {
  eng::Scene& scene = *GetScene();
  for (auto& h : presets)
    if (PresetItem* p = h.Get()) scene.Destroy(p->gameObject());
  presets.clear();
  eng::GameObject* parent = presetContentParent.Get();
  const nlohmann::json* layout = UIManager::Ins() ? UIManager::Ins()->GetUITemplate<UISavePreset>() : nullptr;
  // A copy of the template, because the loop below writes each card's own name into it.
  nlohmann::json node = layout && layout->contains("cardTemplate") ? (*layout)["cardTemplate"] : nlohmann::json();
  // Without a usable template, cards fall back to plain 320 by 250 buttons.
  if (!node.is_object()) node = {{"type", "button"}, {"size", {320, 250}}};
  if (parent) {
    eng::Handle<UISavePreset> self(this);
    for (const std::string& name : PresetStore::Names()) {
      PresetRecordCheck rec = PresetStore::Check(name);
      node["name"] = "Preset_" + name;
      scene.BeginConstruction();
      eng::GameObject* go = eng::ui::LayoutLoader::BuildNode(scene, node, &parent->transform());
      PresetItem* card = go ? go->AddComponent<PresetItem>() : nullptr;
      scene.EndConstruction();
      // Tested only after EndConstruction, so a card that failed to build still closes the
      // construction step before it is skipped.
      if (!card) continue;
      // A record that fails its check still gets a card, without a picture, so the player can
      // select and delete it.
      card->InitPresetItem(rec.ok ? PresetStore::CardPicture(rec.data) : nullptr, name);
      // The name is captured by value and the screen through a handle, so a click depends on
      // neither the loop variable nor the screen still existing.
      card->SetOnClickAction([self, name] {
        if (UISavePreset* s = self.Get()) {
          s->DeselectAll();
          s->currentKey = name;
          s->ShowMessage("");
        }
      });
      presets.emplace_back(card);
    }
  }
  SelectFirst();
  UpdateButtons();
}

void UISavePreset::LoadCurrentPreset() {
  PlayClickSound();
  if (presets.empty() || currentKey.empty()) return;
  LevelManager* levels = LevelManager::Ins();
  LevelLoader* loader = levels ? levels->Loader() : nullptr;
  if (!loader) return;
  // The whole record is checked before the advertisement: a bad one costs the player nothing.
  LevelLoader::PresetResult check = loader->CheckPreset(currentKey);
  if (!check.ok) {
    ShowMessage("This preset cannot be loaded: " + check.error);
    return;
  }
  // The callback may run after the selection has changed or the screen has gone, so it takes a
  // handle and its own copy of the key.
  eng::Handle<UISavePreset> self(this);
  std::string key = currentKey;
  RewardedAds::Show("LoadPreset", [self, key](bool granted) {
    UISavePreset* s = self.Get();
    if (!s || !granted) return;
    const bool menu = GameManager::IsState(GameState::MainMenu);
    s->CloseDirectly();
    UIManager* ui = UIManager::Ins();
    if (ui && menu) ui->CloseUI<UIMainMenu>();
    if (ui) ui->OpenUI<UIGameplay>();
    // Needed when coming from the main menu, because CloseDirectly leaves the player controls
    // hidden in that state.
    if (ui) ui->ActivePlayerUI(true);
    if (LevelManager* lm = LevelManager::Ins()) {
      LevelLoader::PresetResult r = lm->LoadPreset(key);
      // This screen is already closed here, so a late failure goes to the log instead of
      // messageText.
      if (!r.ok) eng::Log::Warning("preset " + key + " not loaded: " + r.error);
    }
  });
}

std::string UISavePreset::TypedName() const {
  auto* f = inputField.Get();
  // A missing field counts as a blank name, which CheckFileNameExisted answers with the warning
  // and SavePreset ignores.
  return f ? PresetNames::Clean(f->GetText()) : std::string();
}

void UISavePreset::CheckFileNameExisted() {
  const std::string name = TypedName();
  if (name.empty()) {
    SetActive(warningText, true);
    return;
  }
  SetActive(warningText, false);
  if (PresetStore::Listed(name)) {
    SetActive(popupOverwrite, true);
    return;
  }
  SavePreset();
}

void UISavePreset::SavePreset() {
  const std::string name = TypedName();
  // Repeated here because the overwrite button arrives without passing through
  // CheckFileNameExisted.
  if (name.empty()) return;
  LevelManager* levels = LevelManager::Ins();
  LevelLoader::PresetResult r = levels ? levels->SavePreset(name) : LevelLoader::PresetResult{false, "no level"};
  // The rebuild and the closing of both popups happen on failure too; the message below then tells
  // the player why. The selection moves to the first card, not to the name just saved.
  ReloadPresetItems();
  SetActive(popupSave, false);
  SetActive(popupOverwrite, false);
  if (!r.ok) ShowMessage("The scene could not be saved: " + r.error);
}

void UISavePreset::DeleteCurrentKey() {
  PlayClickSound();
  if (presets.empty() || currentKey.empty()) return;
  PresetStore::Delete(currentKey);
  // With cards A, B and C and B selected, removing B from the store leaves A and C, with A
  // selected.
  ReloadPresetItems();
}

void UISavePreset::OnClose() {
  PlayClickSound();
  CloseDirectly();
  // During play CloseDirectly has already brought the player controls back, so only the menu state
  // needs a screen opened.
  if (GameManager::IsState(GameState::MainMenu))
    if (UIManager* ui = UIManager::Ins()) ui->OpenUI<UIMainMenu>();
}

void UISavePreset::OnSave() {
  PlayClickSound();
  // Each save starts with a blank field and no warning, whatever the last attempt left behind.
  if (auto* f = inputField.Get()) f->SetText("");
  SetActive(warningText, false);
  SetActive(popupSave, true);
  if (auto* f = inputField.Get()) f->Focus();
}

void UISavePreset::OnCancel() {
  // Focus is released before the popup hides, so a hidden field does not go on holding it.
  if (auto* f = inputField.Get()) f->Unfocus();
  SetActive(popupSave, false);
}

// The naming popup stays open with its text, so the player can pick another name.
void UISavePreset::OnDiscard() { SetActive(popupOverwrite, false); }

void UISavePreset::ShowMessage(const std::string& text) {
  if (auto* t = messageText.Get()) {
    t->text = text;
    t->gameObject()->SetActive(!text.empty());
  }
}

std::string UISavePreset::Message() const {
  // The object's activity in the hierarchy counts, so text left on a closed screen reads as no
  // message.
  auto* t = messageText.Get();
  return t && t->gameObject()->ActiveInHierarchy() ? t->text : std::string();
}
