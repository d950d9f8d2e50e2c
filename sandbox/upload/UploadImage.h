#pragma once
// The picker-and-preview part of the upload screen: asks the gallery picker for a picture,
// loads it off the main thread (the screen shows "Loading picture…" meanwhile), shrinks it to
// a shorter side of at most 1024 and shows it in the preview at its display size (shorter side
// 512). A refused file leaves the preview and the record as they were and says why.
#include <memory>
#include <optional>
#include <string>

#include "core/upload/UploadedImageData.h"
#include "engine/core/Component.h"
#include "engine/core/Image.h"
#include "engine/core/Object.h"
#include "engine/platform/GalleryPicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
class PictureLoadJob;
}

class UploadImage : public eng::Component {
 public:
  static constexpr const char* kLoadingText = "Loading picture\xE2\x80\xA6";

  /// The preview (the screen's previewImage).
  eng::Handle<eng::ui::Image> displayImage;
  /// Opens the gallery (the button on this object when unset).
  eng::Handle<eng::ui::Button> btnUpload;
  /// Status line: loading, refusals ("txtStatus" of the screen when unset).
  eng::Handle<eng::ui::Text> statusText;
  /// The picture just picked (or loaded from a card): what the preview shows.
  eng::ImagePtr uploaded;
  int maxSize = 512;
  /// Display size of the picture.
  int width = 0, height = 0;
  float currentScale = 1.f;
  std::optional<UploadedImageData> currentUploadedData;

  float CurrentScale() const { return currentScale; }
  const UploadedImageData* CurrentUploadedData() const { return currentUploadedData ? &*currentUploadedData : nullptr; }
  /// True while a picked file is being decoded.
  bool IsLoading() const { return job_ != nullptr; }

  /// Asks the picker for one picture ("image/*").
  void UploadNewImage();
  /// Loads a file as if the picker had answered with it.
  void LoadPickedFile(const std::string& path);
  /// Shows `uploaded` in the preview at its display size and starts a new record.
  void SetUploadedImage();
  /// Shows a saved record's picture (already in the preview) and makes the record current.
  void ActiveImage(const UploadedImageData& data);
  /// Forgets the picture and hides the preview.
  void RemoveImage();
  void SetPath(const std::string& key);
  void SetDataValue(int startXCut, int startYCut, int cutSize);
  /// The status line's text.
  std::string Status() const;
  /// Shows a status line (empty hides it).
  void SetStatus(const std::string& text);

  void Awake() override;
  void Update() override;

 private:
  void OnPick(const eng::GalleryPick& pick);
  std::shared_ptr<eng::PictureLoadJob> job_;
};
