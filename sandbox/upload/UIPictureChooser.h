#pragma once
// The desktop's picture chooser, standing in for a phone's gallery: lists the folders and the
// PNG and JPEG files of the player's picture folders (or the one given with --pictures), lets
// them walk into folders and up again, or type a path. Entries are named by their file name.
// It answers its caller once: the chosen file, or a cancel when closed without a choice.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ui/screens/UICanvas.h"
#include "engine/core/Object.h"
#include "engine/platform/GalleryPicker.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class UIPictureChooser : public UICanvas {
 public:
  /// At most this many entries are listed for one folder.
  static constexpr size_t kMaxEntries = 200;

  eng::Handle<eng::ui::Text> txtFolder, txtMessage;
  eng::Handle<eng::ui::InputField> inputPath;
  eng::Handle<eng::GameObject> listContent;
  const nlohmann::json* entryTemplate = nullptr;
  /// The folder listed; empty while the starting folders are listed.
  std::string currentFolder;

  /// Starts a choice answered through done.
  void Begin(eng::GalleryPicker::Callback done);
  /// Lists the starting folders (or the only one itself).
  void ShowRoots();
  void ShowFolder(const std::string& dir);
  /// The names listed now, in order.
  std::vector<std::string> EntryNames() const;

  void Awake() override;
  void CloseDirectly() override;
  void BackKey() override { Answer({}); }

 private:
  struct Entry {
    std::string name, path;
    bool folder;
  };
  void Fill(const std::vector<Entry>& entries);
  void Choose(const Entry& e);
  void Answer(const eng::GalleryPick& pick);
  void OnUp();
  void OnCancel();
  void OnOpenPath();
  void SetMessage(const std::string& text);
  eng::GalleryPicker::Callback done_;
  std::vector<std::string> names_;
};

/// The desktop gallery picker: opens UIPictureChooser and reports "Granted".
class DesktopGalleryPicker : public eng::GalleryPicker {
 public:
  std::string PickImage(const std::string& mimePattern, const std::string& title, Callback done) override;
};
