#pragma once
// Writes a clip as a 16-bit PCM WAV file, for listening to synthesised sounds while tuning them.
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

class WavWriter {
 public:
  /// Writes `clip` to `path` (samples clamped to [-1, 1]); false, with a log line, on failure.
  static bool Write(const std::string& path, const AudioClip& clip);
};

}  // namespace eng
