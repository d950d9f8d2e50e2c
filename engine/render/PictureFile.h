#pragma once
// Pictures the player brings in (gallery uploads): a PNG or JPEG file read within the decoders'
// limits, turned upright, and shrunk so its shorter side is at most a given size, in one pass
// (the file is decoded once). Loading can run on a worker thread; the job is polled from the
// main thread, so nothing of the scene is touched off the main thread.
#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/render/Png.h"

namespace eng {

enum class PictureFormat : uint8_t { Unknown, Png, Jpeg };
/// Why a picture was refused.
enum class PictureFailure : uint8_t { None, Unreadable, NotAPicture, TooLarge, Damaged };

/// The format named by the first bytes (the file name is not trusted).
PictureFormat SniffPicture(const uint8_t* data, size_t size);
/// The picture turned upright from an EXIF orientation (1 = as stored, 2..8 mirrored/rotated).
Image ApplyExifOrientation(const Image& image, int orientation);
/// A copy whose shorter side is at most maxShorterSide (area average); the same picture when it
/// is already small enough. The longer side keeps the aspect ratio (rounded, at least 1).
Image DownscaleToShorterSide(const Image& image, int maxShorterSide);

struct PictureLoadOptions {
  PngLimits limits;
  /// 0 keeps the decoded size.
  int maxShorterSide = 0;
};

struct PictureLoadResult {
  Image image;
  PictureFailure failure = PictureFailure::None;
  /// A sentence for the player when refused ("This file is not a PNG or JPEG picture.").
  std::string message;
  /// The decoder's own words, for the log.
  std::string detail;
  /// Size of the picture as stored in the file (before any downscale).
  int sourceWidth = 0, sourceHeight = 0;
  bool Ok() const { return failure == PictureFailure::None; }
};

/// Reads, decodes (PNG or JPEG by content), orients and downscales one file.
PictureLoadResult LoadPicture(const std::string& path, const PictureLoadOptions& options = {});
PictureLoadResult DecodePicture(const uint8_t* data, size_t size, const PictureLoadOptions& options = {});

/// One LoadPicture running on a worker thread.
class PictureLoadJob {
 public:
  static std::shared_ptr<PictureLoadJob> Start(const std::string& path, const PictureLoadOptions& options = {});
  /// True once the result can be taken (never blocks).
  bool Ready();
  /// The result; blocks until the worker is done. Call once.
  PictureLoadResult Take();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::future<PictureLoadResult> future_;
};

}  // namespace eng
