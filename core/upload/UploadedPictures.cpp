/*
 * Serves pictures from one map that lives as long as the process, reading a file only when its
 * entry is absent. Get asks UploadStore for the full path and stores the outcome, good or bad; Put
 * fills the same entry without reading a file. CutFace does not touch the map and works on a
 * picture the caller already holds.
 */
#include "core/upload/UploadedPictures.h"

#include <map>

#include "core/upload/UploadFraming.h"
#include "core/upload/UploadStore.h"
#include "engine/core/Log.h"
#include "engine/render/PictureFile.h"

namespace UploadedPictures {
namespace {

struct Held {
  eng::ImagePtr picture;  // null: tried and failed (not retried this run)
};

// Holds two kinds of key: a full path for a load result, and "?" plus the given name for a
// refusal.
std::map<std::string, Held>& Cache() {
  static std::map<std::string, Held> cache;
  return cache;
}

int& Decodes() {
  static int n = 0;
  return n;
}

}  // namespace

eng::ImagePtr Get(const std::string& texturePath) {
  // Refusals are remembered too (under the name as given), so each is logged once a run.
  if (auto it = Cache().find("?" + texturePath); it != Cache().end()) return nullptr;
  const std::string path = UploadStore::PicturePath(texturePath);
  if (path.empty()) {
    Cache()["?" + texturePath] = Held{};
    return nullptr;
  }
  auto it = Cache().find(path);
  if (it != Cache().end()) return it->second.picture;
  eng::PictureLoadOptions options;
  options.maxShorterSide = kMaxShorterSide;
  eng::PictureLoadResult r = eng::LoadPicture(path, options);
  // Counts attempts, so a failed load adds one too; cache hits and Put do not.
  ++Decodes();
  Held held;
  if (r.Ok())
    held.picture = std::make_shared<eng::Image>(std::move(r.image));
  else
    eng::Log::Warning("Uploaded picture " + texturePath + " unavailable: " + r.message + " (" + r.detail + ")");
  Cache()[path] = held;
  return held.picture;
}

void Put(const std::string& texturePath, eng::ImagePtr picture) {
  const std::string path = UploadStore::PicturePath(texturePath);
  if (!path.empty()) Cache()[path] = Held{std::move(picture)};
}

void Clear() {
  Cache().clear();
  Decodes() = 0;
}

int DecodeCount() { return Decodes(); }

eng::Sprite CutFace(const eng::ImagePtr& picture, const UploadedImageData& data, eng::Vec2 pivot) {
  if (!picture || picture->Empty()) return {};
  UploadFraming::FaceSquare s{data.startXCut, data.startYCut, data.cutSize};
  // The record's numbers may not match the picture's real size, so the square is fitted before it
  // is cut.
  s = UploadFraming::FitSquare(s, picture->Width(), picture->Height());
  return eng::Sprite::Create(picture, {s.startXCut, s.startYCut, s.cutSize, s.cutSize}, pivot);
}

}  // namespace UploadedPictures
