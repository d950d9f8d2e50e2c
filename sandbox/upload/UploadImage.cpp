/*
 * Takes one picture from the gallery picker to the preview. The picker's answer starts a
 * background load job, Update collects its result on a later frame, and SetUploadedImage shows it
 * and begins a fresh record. Saved cards come in through ActiveImage instead, which adopts an
 * existing record. The upload screen fills in path and cut square when saving, so the record is
 * incomplete until then.
 */
#include "sandbox/upload/UploadImage.h"

#include "core/ui/widgets/LoggerDebug.h"
#include "core/upload/UploadFraming.h"
#include "core/upload/UploadStore.h"
#include "core/upload/UploadedPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/PictureFile.h"
#include "engine/ui/RectTransform.h"
#include "sandbox/upload/UIUploadImage.h"

namespace {
void DebugInfo(const std::string& line) {
  if (LoggerDebug* l = LoggerDebug::Instance()) l->LogInfo(line);
}
}  // namespace

void UploadImage::Awake() {
  if (!btnUpload) btnUpload = GetComponent<eng::ui::Button>();
  if (eng::ui::Button* b = btnUpload.Get()) {
    // A handle rather than this, so a click after this component is gone does nothing.
    eng::Handle<UploadImage> self(this);
    b->onClick.AddListener([self] {
      if (UploadImage* u = self.Get()) u->UploadNewImage();
    });
  }
}

void UploadImage::SetStatus(const std::string& text) {
  if (eng::ui::Text* t = statusText.Get()) {
    t->text = text;
    t->gameObject()->SetActive(!text.empty());
  }
}

// A hidden line counts as empty, so text left in a hidden label is not reported.
std::string UploadImage::Status() const {
  eng::ui::Text* t = statusText.Get();
  return t && t->gameObject()->ActiveSelf() ? t->text : std::string();
}

void UploadImage::UploadNewImage() {
  if (job_) return;  // one picture at a time
  eng::GalleryPicker* picker = eng::GalleryPicker::Current();
  if (!picker) {
    eng::Log::Warning("Permission result: no gallery picker on this platform");
    SetStatus("No picture chooser is available.");
    return;
  }
  // The answer may outlive this component, so the callback goes through a handle and is dropped if
  // the component is gone.
  eng::Handle<UploadImage> self(this);
  std::string permission = picker->PickImage("image/*", "", [self](const eng::GalleryPick& pick) {
    if (UploadImage* u = self.Get()) u->OnPick(pick);
  });
  eng::Log::Info("Permission result: " + permission);
}

void UploadImage::OnPick(const eng::GalleryPick& pick) {
  switch (pick.status) {
    case eng::GalleryPick::Status::Cancelled: return;
    case eng::GalleryPick::Status::Failed:
      eng::Log::Warning("Picture choice failed: " + pick.error);
      SetStatus("The picture could not be chosen: " + pick.error);
      return;
    case eng::GalleryPick::Status::Picked: LoadPickedFile(pick.path); return;
  }
}

// Ignored while another file is loading, so a running job is never replaced. The job's presence is
// also what IsLoading reports.
void UploadImage::LoadPickedFile(const std::string& path) {
  if (job_) return;
  eng::Log::Info("Image path: " + path);
  eng::PictureLoadOptions options;
  options.maxShorterSide = UploadedPictures::kMaxShorterSide;
  job_ = eng::PictureLoadJob::Start(path, options);
  SetStatus(kLoadingText);
}

void UploadImage::Update() {
  if (!job_ || !job_->Ready()) return;
  // Path and result are read before the job is released, which lets a new pick start even if this
  // one failed.
  const std::string path = job_->Path();
  eng::PictureLoadResult r = job_->Take();
  job_.reset();
  if (!r.Ok()) {
    // The picture, the preview and the record stay as they were.
    eng::Log::Warning("Couldn't load texture from " + path + ": " + r.detail);
    SetStatus(r.message);
    return;
  }
  SetStatus("");
  eng::Log::Info("Loaded texture size: Width: " + std::to_string(r.image.Width()) +
                 ", Height: " + std::to_string(r.image.Height()) +
                 (r.image.Width() != r.sourceWidth ? " (the file is " + std::to_string(r.sourceWidth) + " x " +
                                                         std::to_string(r.sourceHeight) + ")"
                                                   : std::string()));
  // Sizes are taken while r.image still holds the picture; it is moved into uploaded below.
  const UploadFraming::DisplaySize d = UploadFraming::DisplaySizeOf(r.image.Width(), r.image.Height());
  width = d.width;
  height = d.height;
  currentScale = d.scale;
  DebugInfo("Current scale: " + std::to_string(currentScale));
  eng::Log::Info(std::to_string(width) + ":" + std::to_string(height));
  uploaded = std::make_shared<eng::Image>(std::move(r.image));
  SetUploadedImage();
}

// Relies on width and height being set for the current picture. The screen is told the same size
// so that zoom 1 matches what is shown here.
void UploadImage::SetUploadedImage() {
  eng::ui::Image* preview = displayImage.Get();
  if (!preview || !uploaded) return;
  preview->gameObject()->SetActive(true);
  if (auto* rt = preview->GetComponent<eng::ui::RectTransform>()) {
    rt->sizeDelta = eng::Vec2(float(width), float(height));
    rt->anchoredPosition = eng::Vec2(0);
  }
  if (UIUploadImage* screen = gameObject()->GetComponentInParent<UIUploadImage>())
    screen->SetDefaultSizeDelta(eng::Vec2(float(width), float(height)));
  DebugInfo(std::to_string(uploaded->Width()) + ":" + std::to_string(uploaded->Height()) + ":0:0:" +
            std::to_string(width) + ":" + std::to_string(height));
  preview->sprite = eng::ui::Sprites::FromImage(uploaded);
  // A new record replaces the old one, so no path or cut square from an earlier picture carries
  // over.
  UploadedImageData data;
  data.sizeDelta = eng::Vec2(float(width), float(height));
  currentUploadedData = data;
}

// The card's picture must already be in uploaded, since the scale is computed from it and not from
// the record.
void UploadImage::ActiveImage(const UploadedImageData& data) {
  eng::ui::Image* preview = displayImage.Get();
  if (preview) preview->gameObject()->SetActive(true);
  currentUploadedData = data;
  if (uploaded && !uploaded->Empty()) {
    // Picture pixels per display unit, from the shorter side: a 1024 x 768 picture with maxSize
    // 512 gives 768 / 512 = 1.5.
    currentScale = float(std::min(uploaded->Width(), uploaded->Height())) / float(maxSize);
    width = int(data.sizeDelta.x);
    height = int(data.sizeDelta.y);
    DebugInfo("Current scale: " + std::to_string(currentScale));
  }
}

// Leaves the status line and any running load alone.
void UploadImage::RemoveImage() {
  uploaded.reset();
  currentUploadedData.reset();
  if (eng::ui::Image* preview = displayImage.Get()) {
    preview->sprite = nullptr;
    preview->gameObject()->SetActive(false);
  }
}

// Creates an empty record if needed, so it works in either order with SetDataValue, and leaves the
// other fields as they are.
void UploadImage::SetPath(const std::string& key) {
  if (!currentUploadedData) currentUploadedData = UploadedImageData{};
  currentUploadedData->texturePath = UploadStore::TexturePathFor(key);
}

void UploadImage::SetDataValue(int startXCut, int startYCut, int cutSize) {
  if (!currentUploadedData) currentUploadedData = UploadedImageData{};
  currentUploadedData->startXCut = startXCut;
  currentUploadedData->startYCut = startYCut;
  currentUploadedData->cutSize = cutSize;
}
