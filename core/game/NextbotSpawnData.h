#pragma once
// Payload of OnChangeSpawnNextbot: which nextbot the spawn gun places next, and the uploaded
// picture it wears when it is the custom one.
#include <optional>

#include "core/data/NextbotType.h"
#include "core/upload/UploadedImageData.h"

struct NextbotSpawnData {
  NextbotType type = NextbotType::CustomNextbot;
  /// Empty unless the nextbot is the custom one built from an uploaded picture.
  std::optional<UploadedImageData> uploadImageData;
};
