#pragma once
// The process-wide registry of clips by name. Synthesised sounds (SoundSynth's names) are made
// on first request and kept; the game may register clips of its own under other names.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"

namespace eng {

class AudioClips {
 public:
  /// The clip of that name, synthesising it on first use; nullptr (and a warning) for an
  /// unknown name.
  static AudioClipPtr Get(std::string_view name);
  static AudioClipPtr Get(SynthSound sound);
  /// Registers or replaces a clip under a name; a null clip removes the name.
  static void Register(std::string name, AudioClipPtr clip);
  /// True when the name is registered or can be synthesised.
  static bool Has(std::string_view name);
  /// Number of clips currently held (made or registered).
  static size_t LoadedCount();
  /// Synthesises every sound now (about 0.3 s of work in all, most of it the music), so a
  /// loading screen can pay for it instead of the first frame that plays each sound.
  static void Preload();
  /// Forgets every held clip (sources keep the clips they play alive).
  static void Clear();
};

}  // namespace eng
