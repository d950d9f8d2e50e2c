#pragma once
// What a placed nextbot offers the rest of the game: the spawn step, the auto spawner and
// preset loading give it its face, and burning and soaking change that face.
#include "core/data/NextbotType.h"

struct UploadedImageData;

class INextbot {
 public:
  virtual ~INextbot() = default;
  /// Face and cry of the catalogue type.
  virtual void InitNextbot(NextbotType type) = 0;
  /// The face cut from a saved picture; false when the picture could not be worn.
  virtual bool CustomNextbot(const UploadedImageData& data) = 0;
  /// InitNextbot with its own type.
  virtual void InitSelf() = 0;
  virtual void OnBurned() = 0;
  virtual void OnWet() = 0;
};
