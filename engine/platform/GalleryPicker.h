#pragma once
// The gallery picker: the platform service that lets the player choose one picture of their
// own. The game asks through this interface only; what is behind it depends on the platform
// (the desktop build installs a chooser screen of its own at start-up). Answers always arrive
// on the main thread, later than the request, exactly once: a picked file, a cancel or a
// failure.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct GalleryPick {
  enum class Status { Picked, Cancelled, Failed };
  Status status = Status::Cancelled;
  /// The chosen file (Picked only).
  std::string path;
  /// Why it failed (Failed only).
  std::string error;
};

class GalleryPicker {
 public:
  using Callback = std::function<void(const GalleryPick&)>;
  virtual ~GalleryPicker() = default;

  /// Asks for one picture whose type matches `mimePattern` ("image/*"); `title` may be empty.
  /// Returns the permission the platform reports ("Granted", "Denied"); done is called only
  /// when permission was granted.
  virtual std::string PickImage(const std::string& mimePattern, const std::string& title, Callback done) = 0;

  /// The picker made at start-up, or nullptr when the platform has none.
  static GalleryPicker* Current();
  /// Installs (or with nullptr removes) the picker.
  static void Install(std::unique_ptr<GalleryPicker> picker);
};

/// The folders a desktop chooser starts from: the --pictures override when set, else those of
/// the XDG pictures folder, ~/Pictures and ~/Downloads that exist (no duplicates), in that order.
std::vector<std::string> UserPictureFolders();
/// Lists only `dir` from now on (empty restores the defaults).
void SetPictureFolderOverride(const std::string& dir);

}  // namespace eng
