#pragma once
// The preset screen: the saved scenes as cards (in the order they were first saved), with save
// (during play), load (after a rewarded advertisement), overwrite and delete.
#include <string>
#include <vector>

#include "core/ui/preset/PresetItem.h"
#include "core/ui/screens/UICanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class UISavePreset : public UICanvas {
 public:
  eng::Handle<eng::GameObject> presetContentParent;
  eng::Handle<eng::ui::Button> btnSave, btnLoad, btnDelete, btnClose;
  /// Shown only over the main menu.
  eng::Handle<eng::GameObject> backgroundCity;
  eng::Handle<eng::GameObject> popupSave;
  eng::Handle<eng::ui::Button> btnSaveWithName, btnCancel;
  eng::Handle<eng::ui::InputField> inputField;
  eng::Handle<eng::GameObject> warningText;
  eng::Handle<eng::GameObject> popupOverwrite;
  eng::Handle<eng::ui::Button> btnOverwrite, btnDiscard;
  /// Why the last save or load did not happen ("This preset cannot be loaded: …").
  eng::Handle<eng::ui::Text> messageText;
  std::vector<eng::Handle<PresetItem>> presets;
  std::string currentKey;
  bool isFileChanged = true;

  bool IsFileChanged() const { return isFileChanged; }

  void Awake() override;
  void Open() override;
  void CloseDirectly() override;
  /// Closes the popups first, then the screen.
  void BackKey() override;

  /// Rebuilds the cards from the list of saved names.
  void ReloadPresetItems();
  void DeselectAll();
  /// The load button: checks the selected record, then asks for the advertisement.
  void LoadCurrentPreset();
  /// The naming popup's save: warns on a blank name, asks before replacing, else saves.
  void CheckFileNameExisted();
  /// Saves under the typed name (replacing), rebuilds the cards, closes the popups.
  void SavePreset();
  void DeleteCurrentKey();

  /// The name typed in the naming popup, trimmed.
  std::string TypedName() const;
  /// The message shown, or "" when none.
  std::string Message() const;

 private:
  void OnClose();
  void OnSave();
  void OnCancel();
  void OnDiscard();
  void SelectFirst();
  void UpdateButtons();
  void ShowMessage(const std::string& text);
  eng::GameObject* cardsEmpty_ = nullptr;
};
