#pragma once
// One card of the saved pictures on the upload screen: the whole stored picture and its name.
// A tap loads it into the preview for another framing or for deleting.
#include <functional>
#include <optional>
#include <string>

#include "core/upload/UploadedImageData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ImageUploadedItem : public eng::Component {
 public:
  eng::Handle<eng::ui::Button> btn;
  eng::Handle<eng::ui::Text> txtName;
  eng::Handle<eng::ui::Image> image;
  /// The card's own copy of the record.
  std::optional<UploadedImageData> uploadedData;
  std::function<void()> onClickAction;
  std::string key;

  const std::string& Key() const { return key; }
  const UploadedImageData* UploadedData() const { return uploadedData ? &*uploadedData : nullptr; }
  /// The name text and the whole stored picture (none when it cannot be read).
  void RegisterImageData(const UploadedImageData& data, const std::string& name);
  void SetOnClickAction(std::function<void()> action) { onClickAction = std::move(action); }
  /// Cards show no selection mark.
  void IsSelected(bool) {}
  /// The picture the card shows (nullptr without one).
  eng::ImagePtr Picture() const;

  void Awake() override;

 private:
  void BindParts();
  void OnClick();
  bool hooked_ = false;
};
