/*
 * Drives the upload screen from a chosen picture to a saved record. Opening rebuilds the cards
 * when they are out of date, clears the preview and hides the popups. Saving runs from the save
 * button through the naming popup, and the overwrite popup when the name is taken, to
 * SaveUploaded, which fixes the cut square and starts a worker writing the PNG. Update, or closing
 * the screen, then calls FinishSave, which stores the record, feeds the spawn menu and rebuilds
 * the cards. Picture and record live in the UploadImage component, so zooming, card clicks and
 * saving all work on its state.
 */
#include "sandbox/upload/UIUploadImage.h"

#include <chrono>
#include <future>

#include "core/level/preset/PresetData.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIManager.h"
#include "core/upload/UploadFraming.h"
#include "core/upload/UploadStore.h"
#include "core/upload/UploadedPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Png.h"
#include "engine/storage/UserFolder.h"
#include "engine/ui/LayoutLoader.h"
#include "sandbox/spawn/PopupEditor.h"
#include "sandbox/upload/ImageDragHandler.h"
#include "sandbox/upload/ImageUploadedItem.h"
#include "sandbox/upload/UploadImage.h"

namespace {

eng::GameObject* Find(eng::GameObject& root, const char* name) {
  eng::Transform* t = root.transform().Find(name);
  return t ? t->gameObject() : nullptr;
}

// Gives null both when the object is missing and when it lacks the component, so a layout without
// that part leaves an empty handle for later code to test.
template <class T>
T* FindComponent(eng::GameObject& root, const char* name) {
  eng::GameObject* go = Find(root, name);
  return go ? go->GetComponent<T>() : nullptr;
}

PopupEditor* SpawnMenu() {
  UIManager* ui = UIManager::Ins();
  return ui ? dynamic_cast<PopupEditor*>(ui->Loaded("PopupEditor")) : nullptr;
}

}  // namespace

// Holds what FinishSave needs as it was when the save began, so a new pick or a reset meanwhile
// cannot change what gets recorded. The future comes from std::async, so dropping the last
// reference blocks until the worker has finished.
struct UIUploadImage::PendingSave {
  std::string key;
  UploadedImageData data;
  eng::ImagePtr picture;
  std::future<std::string> written;  // empty text: the file is on disk; else why not
};

void UIUploadImage::Awake() {
  eng::GameObject& root = *gameObject();
  previewImage = FindComponent<eng::ui::Image>(root, "previewImage");
  displayZone = FindComponent<eng::ui::RectTransform>(root, "displayZone");
  imageSizeSlider = FindComponent<eng::ui::Slider>(root, "imageSizeSlider");
  btnSave = BindButton(root, "btnSave", this, &UIUploadImage::OnSave);
  btnClose = BindButton(root, "btnClose", this, &UIUploadImage::OnClose);
  btnDelete = BindButton(root, "btnDelete", this, &UIUploadImage::RemoveCurrentItem);
  btnSaveWithName = BindButton(root, "btnSaveWithName", this, &UIUploadImage::CheckFileNameExisted);
  btnCancel = BindButton(root, "btnCancel", this, &UIUploadImage::HidePopups);
  btnOverwrite = BindButton(root, "btnOverwrite", this, &UIUploadImage::SaveUploaded);
  btnDiscard = BindButton(root, "btnDiscard", this, &UIUploadImage::OnDiscard);
  popupSave = Find(root, "popupSave");
  popupOverwrite = Find(root, "popupOverwrite");
  inputField = FindComponent<eng::ui::InputField>(root, "inputField");
  warningText = FindComponent<eng::ui::Text>(root, "warningText");
  if (eng::GameObject* scroll = Find(root, "cardScroll"))
    if (eng::Transform* c = scroll->transform().Find("Content")) content = c->gameObject();
  // The template pointer points into the manager's layout JSON, so that layout must outlive this
  // screen's use of it. The contains test matters because operator[] on a const JSON object must
  // not be given a missing key.
  if (UIManager* ui = UIManager::Ins())
    if (const nlohmann::json* layout = ui->GetUITemplate<UIUploadImage>(); layout && layout->contains("cardTemplate"))
      imageCardTemplate = &(*layout)["cardTemplate"];
  // A picker already on the button is reused, otherwise one is added; either way it is tied to
  // this screen's preview and status line.
  if (eng::GameObject* b = Find(root, "btnUploadImage")) {
    auto* picker = b->GetComponent<UploadImage>();
    if (!picker) picker = b->AddComponent<UploadImage>();
    picker->displayImage = previewImage;
    picker->statusText = FindComponent<eng::ui::Text>(root, "txtStatus");
    btnUploadImage = picker;
  }
  if (eng::ui::Image* preview = previewImage.Get()) {
    auto* drag = preview->GetComponent<ImageDragHandler>();
    if (!drag) drag = preview->gameObject()->AddComponent<ImageDragHandler>();
    drag->displayImage = preview->GetComponent<eng::ui::RectTransform>();
    drag->displayZone = displayZone;
  }
  if (eng::ui::Slider* s = imageSizeSlider.Get()) {
    s->minValue = 1;
    s->maxValue = 4;
    // Set without notifying, as there is no picture to resize yet.
    s->SetValueWithoutNotify(1);
    // The listener holds a handle instead of this, so a slider change after the screen is gone
    // does nothing.
    eng::Handle<UIUploadImage> self(this);
    s->onValueChanged.AddListener([self](float v) {
      if (UIUploadImage* u = self.Get()) u->OnZoom(v);
    });
  }
}

UploadImage* UIUploadImage::Picker() const { return btnUploadImage.Get(); }

ImageDragHandler* UIUploadImage::Drag() const {
  eng::ui::Image* p = previewImage.Get();
  return p ? p->GetComponent<ImageDragHandler>() : nullptr;
}

// The size is derived from the zoom 1 size, not the current one, so repeated changes do not
// compound: 512 x 768 at zoom 2 becomes 1024 x 1536, and at zoom 1 it is 512 x 768 again. The drag
// handler clamps afterwards because its limits have to be applied to the new size.
void UIUploadImage::OnZoom(float value) {
  eng::ui::Image* p = previewImage.Get();
  auto* rt = p ? p->GetComponent<eng::ui::RectTransform>() : nullptr;
  if (!rt) return;
  rt->sizeDelta = defaultSizeDelta * value;
  if (ImageDragHandler* d = Drag()) d->Clamp();
}

void UIUploadImage::SetDefaultSizeDelta(eng::Vec2 size) {
  // Stored before the slider moves, because a change notification runs OnZoom, which multiplies
  // this value.
  defaultSizeDelta = size;
  if (eng::ui::Slider* s = imageSizeSlider.Get()) s->SetValue(s->minValue);
}

void UIUploadImage::Preload() {
  UICanvas::Preload();
  OnOpenCommon();
}

void UIUploadImage::Open() {
  UICanvas::Open();
  OnOpenCommon();
  BringToFront();
  if (UIManager* ui = UIManager::Ins()) ui->ActivePlayerUI(false);
}

// Shared by Preload and Open. Cards are reloaded before the first-login step because that step
// walks them to fill the spawn menu. Both flags start true, so the first call does this work and
// later ones just reset the screen.
void UIUploadImage::OnOpenCommon() {
  if (eng::ui::Button* d = btnDelete.Get()) d->gameObject()->SetActive(false);
  if (isFileChanged) {
    ReloadUploadedItems();
    isFileChanged = false;
  }
  OnReset();
  HidePopups();
  // The flag is cleared whether or not the entries could be added, so the spawn menu has to be
  // loaded before this runs for the first time.
  if (isFirstLogin) {
    for (const auto& h : uploadedItems)
      if (ImageUploadedItem* card = h.Get(); card && card->UploadedData())
        AddToSpawnMenu(card->Key(), *card->UploadedData());
    isFirstLogin = false;
  }
}

// Blocks the caller until the picture file is written if a save is running.
void UIUploadImage::CloseDirectly() {
  // A save still writing finishes first: its record and entry must not wait for a reopening.
  if (pendingSave_) {
    pendingSave_->written.wait();
    FinishSave();
  }
  UICanvas::CloseDirectly();
  if (eng::ui::Text* w = warningText.Get()) w->gameObject()->SetActive(false);
  if (UIManager* ui = UIManager::Ins()) ui->ActivePlayerUI(true);
}

void UIUploadImage::OnClose() {
  PlayClickSound();
  CloseDirectly();
}

// Dropping the picker's picture also drops its record, so nothing can be saved until another
// picture is picked or a card is loaded.
void UIUploadImage::OnReset() {
  if (UploadImage* p = Picker()) p->RemoveImage();
  DeselectAll();
  currentItemSelected = {};
  currentKey.clear();
  if (eng::ui::Button* d = btnDelete.Get()) d->gameObject()->SetActive(false);
}

void UIUploadImage::DeselectAll() {
  for (const auto& h : uploadedItems)
    if (ImageUploadedItem* c = h.Get()) c->IsSelected(false);
}

ImageUploadedItem* UIUploadImage::Card(const std::string& key) const {
  for (const auto& h : uploadedItems)
    if (ImageUploadedItem* c = h.Get(); c && c->Key() == key) return c;
  return nullptr;
}

// Rebuilds the list from the store instead of patching it, so the record must be saved or deleted
// before this is called. The old cards are destroyed first, which empties handles to them such as
// currentItemSelected.
void UIUploadImage::ReloadUploadedItems() {
  eng::Scene& scene = *GetScene();
  for (const auto& h : uploadedItems)
    if (ImageUploadedItem* c = h.Get()) scene.DestroyImmediate(c->gameObject());
  uploadedItems.clear();
  eng::GameObject* parent = content.Get();
  if (!parent || !imageCardTemplate) return;
  for (const std::string& key : UploadStore::Names()) {
    auto record = UploadStore::LoadRecord(key);
    if (!record) {
      eng::Log::Warning("Uploaded picture " + key + " has no readable record; it is left out");
      continue;
    }
    // Copied because the name is changed for this card, while the template serves the others too.
    nlohmann::json node = *imageCardTemplate;
    node["name"] = "Card_" + key;
    scene.BeginConstruction();
    eng::GameObject* go = eng::ui::LayoutLoader::BuildNode(scene, node, &parent->transform());
    ImageUploadedItem* card = go ? go->AddComponent<ImageUploadedItem>() : nullptr;
    scene.EndConstruction();
    if (!card) continue;
    card->key = key;
    card->RegisterImageData(*record, UploadStore::DisplayName(key));
    eng::Handle<UIUploadImage> self(this);
    // The click action keeps its own copies of the key and record, so it does not depend on the
    // loop's variables.
    const UploadedImageData data = *record;
    card->SetOnClickAction([self, key, data] {
      UIUploadImage* s = self.Get();
      if (!s) return;
      s->DeselectAll();
      s->currentKey = key;
      if (UploadImage* p = s->Picker()) p->ActiveImage(data);
    });
    uploadedItems.emplace_back(card);
  }
}

// Puts a card's picture and saved size into the preview. It also sets picker->uploaded, which
// ActiveImage reads to work out the scale.
void UIUploadImage::LoadImage(ImageUploadedItem& item) {
  const UploadedImageData* data = item.UploadedData();
  UploadImage* picker = Picker();
  if (!data || !picker) return;
  // No notification here: OnZoom would size the preview from the previous picture's
  // defaultSizeDelta, which is replaced further down.
  if (eng::ui::Slider* s = imageSizeSlider.Get()) s->SetValueWithoutNotify(s->minValue);
  eng::ImagePtr picture = item.Picture();
  picker->uploaded = picture;
  if (eng::ui::Image* preview = previewImage.Get()) {
    preview->gameObject()->SetActive(true);
    preview->sprite = picture ? eng::ui::Sprites::FromImage(picture) : nullptr;
    if (auto* rt = preview->GetComponent<eng::ui::RectTransform>()) {
      rt->sizeDelta = data->sizeDelta;
      rt->anchoredPosition = eng::Vec2(0);
    }
  }
  defaultSizeDelta = data->sizeDelta;
  currentItemSelected = &item;
  if (eng::ui::Button* d = btnDelete.Get()) d->gameObject()->SetActive(true);
}

// Turns the preview's present size, offset and zoom into a square in the picture's own pixels and
// stores it in the current record. Without a picture or preview the record keeps its earlier
// values.
void UIUploadImage::CaptureMaskedSprite() {
  UploadImage* picker = Picker();
  eng::ui::Image* preview = previewImage.Get();
  auto* rt = preview ? preview->GetComponent<eng::ui::RectTransform>() : nullptr;
  if (!picker || !rt || !picker->uploaded) return;
  const float zoom = imageSizeSlider.Get() ? imageSizeSlider->Value() : 1.f;
  // The vertical offset changes sign for the framing calculation: an anchored position of (30, 40)
  // is passed as (30, -40).
  const eng::Vec2 position(rt->anchoredPosition.x, -rt->anchoredPosition.y);
  const UploadFraming::FaceSquare f = UploadFraming::FaceUnderWindow(
      rt->sizeDelta, position, picker->CurrentScale(), zoom, picker->uploaded->Width(), picker->uploaded->Height());
  picker->SetDataValue(f.startXCut, f.startYCut, f.cutSize);
}

void UIUploadImage::ShowWarning(const std::string& text) {
  if (eng::ui::Text* w = warningText.Get()) {
    w->text = text;
    w->gameObject()->SetActive(true);
  }
}

// This also empties the name field, so a caller must read the typed name before calling it.
void UIUploadImage::HidePopups() {
  if (eng::GameObject* p = popupSave.Get()) p->SetActive(false);
  if (eng::GameObject* p = popupOverwrite.Get()) p->SetActive(false);
  if (eng::ui::InputField* in = inputField.Get()) in->SetText("");
  if (eng::ui::Text* w = warningText.Get()) w->gameObject()->SetActive(false);
}

// Leaves the naming popup and its text in place, so the player can try another name.
void UIUploadImage::OnDiscard() {
  if (eng::GameObject* p = popupOverwrite.Get()) p->SetActive(false);
}

void UIUploadImage::OnSave() {
  PlayClickSound();
  UploadImage* picker = Picker();
  if (!picker || !picker->uploaded || pendingSave_) {
    eng::Log::Warning("Upload screen: nothing to save, no picture in the preview (or a save is running)");
    return;
  }
  if (eng::GameObject* p = popupSave.Get()) p->SetActive(true);
}

// A free name is saved at once. A taken one opens the overwrite popup, whose button calls
// SaveUploaded, which reads the same field again.
void UIUploadImage::CheckFileNameExisted() {
  const std::string name = PresetNames::Clean(inputField.Get() ? inputField->GetText() : std::string());
  if (name.empty()) {
    ShowWarning("Please type a name.");
    return;
  }
  if (UploadStore::HasName(name)) {
    if (eng::GameObject* p = popupOverwrite.Get()) p->SetActive(true);
    return;
  }
  SaveUploaded(name);
}

void UIUploadImage::SaveUploaded() {
  const std::string name = PresetNames::Clean(inputField.Get() ? inputField->GetText() : std::string());
  if (!name.empty()) SaveUploaded(name);
}

bool UIUploadImage::SaveUploaded(const std::string& saveKey) {
  UploadImage* picker = Picker();
  if (pendingSave_ || !picker || !picker->uploaded || picker->uploaded->Empty() || saveKey.empty()) return false;
  // The square and the path must both be in the picker's record before it is copied below. SetPath
  // creates a record if there is none, so the copy never dereferences null.
  CaptureMaskedSprite();
  // Names are stored as typed, files by their safe stem (unique among the saved pictures).
  picker->SetPath(saveKey);
  auto pending = std::make_shared<PendingSave>();
  pending->key = saveKey;
  pending->data = *picker->CurrentUploadedData();
  // The picture is never changed once picked, so the worker may read it while frames go on.
  pending->picture = picker->uploaded;
  // The path is worked out here, so the worker gets just the picture and a string and never
  // touches the screen.
  const std::string path = eng::UserFolder::File(pending->data.texturePath);
  eng::ImagePtr picture = pending->picture;
  pending->written = std::async(std::launch::async, [picture, path] {
    std::string error;
    return eng::SavePng(*picture, path, &error) ? std::string() : (error.empty() ? "write failed" : error);
  });
  pendingSave_ = pending;
  HidePopups();
  picker->SetStatus(kSavingText);
  return true;
}

// A zero wait only polls, so a running save does not hold up the frame.
void UIUploadImage::Update() {
  if (pendingSave_ && pendingSave_->written.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishSave();
}

void UIUploadImage::FinishSave() {
  // Taken out of the member first, so IsSaving is already false while the steps below run.
  std::shared_ptr<PendingSave> p = std::move(pendingSave_);
  pendingSave_.reset();
  const std::string error = p->written.get();
  UploadImage* picker = Picker();
  // Cleared only if it still shows the saving text; a newer message, such as one about loading,
  // stays.
  if (picker && picker->Status() == kSavingText) picker->SetStatus("");
  if (!error.empty()) {
    // No record names a file that is not there: the save is dropped and said so.
    eng::Log::Error("Upload screen: " + error);
    if (picker) picker->SetStatus("The picture could not be saved.");
    return;
  }
  // The order matters: AddToSpawnMenu fetches the picture by the path stored just before it, and
  // ReloadUploadedItems reads the record saved here.
  UploadStore::SaveRecord(p->key, p->data);
  // The file was decoded once already: what is saved is what the spawn menu and nextbots wear.
  UploadedPictures::Put(p->data.texturePath, std::make_shared<eng::Image>(*p->picture));
  AddToSpawnMenu(p->key, p->data);
  eng::Log::Info("Saved uploaded picture " + p->key + " as " + p->data.texturePath);
  ReloadUploadedItems();
}

void UIUploadImage::AddToSpawnMenu(const std::string& key, const UploadedImageData& data) {
  eng::ImagePtr picture = UploadedPictures::Get(data.texturePath);
  if (!picture) return;  // logged once by the picture store; no entry
  PopupEditor* menu = SpawnMenu();
  if (!menu) return;
  // A name saved again replaces its entry: the old one would cut the new file with the old square.
  if (auto it = menuEntries_.find(key); it != menuEntries_.end()) {
    if (SpawnableItem* old = it->second.Get()) GetScene()->DestroyImmediate(old->gameObject());
    menuEntries_.erase(it);
  }
  eng::Sprite face = UploadedPictures::CutFace(picture, data);
  // The cut face gets its own pixels, separate from the full picture.
  auto faceImage = std::make_shared<eng::Image>(face.CopyPixels());
  if (SpawnableItem* entry = menu->AddUploadedNextbot(faceImage, data)) {
    entry->gameObject()->SetName("Uploaded_" + key);
    menuEntries_[key] = entry;
  }
}

// Needs a loaded card. The record is deleted before the list is rebuilt, or its card would come
// back; the reset then clears the key and hides the delete button.
void UIUploadImage::RemoveCurrentItem() {
  PlayClickSound();
  if (!currentItemSelected.Get()) return;
  DeleteCurrentKey();
  ReloadUploadedItems();
  OnReset();
}

void UIUploadImage::DeleteCurrentKey() {
  if (currentKey.empty()) return;
  UploadStore::Delete(currentKey);
}
