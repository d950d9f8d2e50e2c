/*
 * Shows one stored picture as a tappable card. RegisterImageData copies the record and fills the
 * text and image, and may run before Awake, which hooks the button. A tap hands the card to the
 * UIUploadImage above it and then runs the optional extra action.
 */
#include "sandbox/upload/ImageUploadedItem.h"

#include "core/ui/screens/ScreenButtons.h"
#include "core/upload/UploadedPictures.h"
#include "engine/core/GameObject.h"
#include "sandbox/upload/UIUploadImage.h"

void ImageUploadedItem::Awake() {
  BindParts();
  if (eng::ui::Button* b = btn.Get(); b && !hooked_) {
    hooked_ = true;
    eng::Handle<ImageUploadedItem> self(this);
    b->onClick.AddListener([self] {
      if (ImageUploadedItem* item = self.Get()) item->OnClick();
    });
  }
}

// Cards may be made under a hidden screen, before their Awake runs: parts are bound on first need.
void ImageUploadedItem::BindParts() {
  eng::GameObject& root = *gameObject();
  if (!btn) btn = root.GetComponent<eng::ui::Button>();
  if (!txtName)
    if (eng::Transform* t = root.transform().Find("txtName")) txtName = t->gameObject()->GetComponent<eng::ui::Text>();
  if (!image)
    if (eng::Transform* t = root.transform().Find("image")) image = t->gameObject()->GetComponent<eng::ui::Image>();
}

void ImageUploadedItem::RegisterImageData(const UploadedImageData& data, const std::string& name) {
  BindParts();
  // Kept even when the picture cannot be read, so such a card can still be tapped and handed to
  // the screen.
  uploadedData = data;
  if (eng::ui::Text* t = txtName.Get()) t->text = name;
  if (eng::ui::Image* img = image.Get()) {
    eng::ImagePtr picture = UploadedPictures::Get(data.texturePath);
    img->sprite = picture ? eng::ui::Sprites::FromImage(picture) : nullptr;
    img->preserveAspect = true;
    // White leaves the picture's colours as they are; without a picture the card shows a dark grey
    // box.
    img->color = picture ? eng::Color::White() : eng::Color(0.3f, 0.3f, 0.32f, 1);
  }
}

eng::ImagePtr ImageUploadedItem::Picture() const {
  eng::ui::Image* img = image.Get();
  return img && img->sprite ? img->sprite->image : nullptr;
}

void ImageUploadedItem::OnClick() {
  PlayClickSound();
  if (uploadedData)
    if (UIUploadImage* screen = gameObject()->GetComponentInParent<UIUploadImage>()) screen->LoadImage(*this);
  if (onClickAction) {
    // Run from a copy, because the action may replace onClickAction or destroy this card while it
    // is still executing.
    auto action = onClickAction;
    action();
  }
}
