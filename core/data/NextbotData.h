#pragma once
// Faces and sounds of the nextbots: the flat picture each wears, and the pictures shown after
// it was burned or soaked.
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/NextbotType.h"
#include "core/data/OrderedMap.h"

struct NextbotStat {
  /// Picture name of the nextbot's face.
  std::string image;
  /// Sound clip name; empty for a silent nextbot.
  std::string audio;
  /// Face after burning; empty keeps the plain face.
  std::string burnedImage;
  /// Face after being soaked; empty keeps the plain face.
  std::string wetImage;
};

class NextbotData {
 public:
  static constexpr const char* kResource = "Catalogue/NextbotData.json";

  OrderedMap<NextbotType, NextbotStat> nextbots;

  /// The row, or nullptr with "Nextbot type <t> not found!".
  const NextbotStat* GetNextbotStat(NextbotType type) const;

  /// {"<nextbot>": {"image", "audio", "burnedImage", "wetImage"}, ...}; bad rows skipped.
  static NextbotData FromJson(const nlohmann::ordered_json& doc, const std::string& source);
  static NextbotData Load(const std::string& resourcePath = kResource);
};
