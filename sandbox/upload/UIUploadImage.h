#pragma once
// The upload screen: pick a picture, pan and zoom it (1 to 4) under the square window, and
// save it under a name. Every saved picture becomes a custom-nextbot entry of the spawn menu's
// Nextbots tab (all of them at the screen's preload, each new one when saved), and a card in
// the screen's list. Names stay as typed in the keys and on the cards; files use their safe stem.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ui/screens/UICanvas.h"
#include "core/upload/UploadedImageData.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class ImageDragHandler;
class ImageUploadedItem;
class SpawnableItem;
class UploadImage;

class UIUploadImage : public UICanvas {
 public:
  static constexpr const char* kSavingText = "Saving picture\xE2\x80\xA6";

  eng::Handle<eng::ui::Image> previewImage;
  eng::Handle<eng::ui::RectTransform> displayZone;
  eng::Handle<eng::ui::Slider> imageSizeSlider;
  eng::Handle<UploadImage> btnUploadImage;
  eng::Handle<eng::ui::Button> btnSave, btnClose, btnDelete;
  eng::Handle<eng::GameObject> content;
  const nlohmann::json* imageCardTemplate = nullptr;
  eng::Handle<eng::GameObject> popupSave;
  eng::Handle<eng::ui::Button> btnSaveWithName, btnCancel;
  eng::Handle<eng::ui::InputField> inputField;
  eng::Handle<eng::ui::Text> warningText;
  eng::Handle<eng::GameObject> popupOverwrite;
  eng::Handle<eng::ui::Button> btnOverwrite, btnDiscard;
  eng::Vec2 defaultSizeDelta{512, 512};
  eng::Handle<ImageUploadedItem> currentItemSelected;
  std::vector<eng::Handle<ImageUploadedItem>> uploadedItems;
  std::string currentKey;
  bool isFileChanged = true;
  bool isFirstLogin = true;

  bool IsFileChanged() const { return isFileChanged; }

  void Awake() override;
  void Preload() override;
  void Update() override;
  void Open() override;
  void CloseDirectly() override;
  void OnReset();
  void ReloadUploadedItems();
  void DeselectAll();
  /// Zoom 1 shows the preview at this size; the slider goes back to 1.
  void SetDefaultSizeDelta(eng::Vec2 newSizeDelta);
  void LoadImage(ImageUploadedItem& item);
  /// Works the square under the window out into the current record.
  void CaptureMaskedSprite();
  /// Saves with the name in the input field.
  void SaveUploaded();
  /// Saves the preview's picture and the record under saveKey. The picture file is written on a
  /// worker thread ("Saving picture…" meanwhile); once it is on disk the record, the card and
  /// the spawn-menu entry follow. False (nothing started) without a picture or while a save runs.
  bool SaveUploaded(const std::string& saveKey);
  /// True while a picture file is being written.
  bool IsSaving() const { return pendingSave_ != nullptr; }
  void CheckFileNameExisted();
  /// The save button: the naming popup, once there is a picture.
  void OnSave();
  void RemoveCurrentItem();
  void DeleteCurrentKey();

  /// The card of a saved name, or nullptr.
  ImageUploadedItem* Card(const std::string& key) const;
  UploadImage* Picker() const;
  ImageDragHandler* Drag() const;

 private:
  struct PendingSave;
  void FinishSave();
  void OnOpenCommon();
  void AddToSpawnMenu(const std::string& key, const UploadedImageData& data);
  void OnZoom(float value);
  void OnClose();
  void OnDiscard();
  void ShowWarning(const std::string& text);
  void HidePopups();
  // The spawn-menu entry of each saved name added this run (replaced when the name is saved again).
  std::map<std::string, eng::Handle<SpawnableItem>> menuEntries_;
  std::shared_ptr<PendingSave> pendingSave_;
};
