#pragma once
// Process-wide audio settings: which backend plays the mixed sound, the mixer, and the global
// pause of all sound. Every scene's AudioSystem holds its own voices; the backend mixes them.
//
//  - Null (the default, and what headless runs use): no device is opened. Each AudioSystem
//    advances its voices by the frame's unscaled time, so clips end on time, deterministically.
//  - Sdl: an SDL audio device (48 kHz stereo float) whose callback mixes every scene's voices in
//    real time on SDL's audio thread.
#include <cstdint>

#include "engine/audio/AudioMixer.h"

namespace eng {

class AudioSystem;

enum class AudioBackend : uint8_t { Null, Sdl };

class Audio {
 public:
  /// The rate and channel count of the mixed output (and of Mix buffers).
  static constexpr int kOutputRate = 48000;
  static constexpr int kOutputChannels = 2;

  /// Selects the backend. Sdl opens the default audio device; when that fails it logs why, stays
  /// on Null and returns false. Calling it again switches (closing a device that is open).
  static bool Init(AudioBackend backend);
  /// Closes the device, if any, and goes back to Null.
  static void Shutdown();
  static AudioBackend Backend();

  /// The one mixer of the process (its parameters outlive scenes).
  static AudioMixer& Mixer();

  /// Pauses (true) or resumes all sound: voices hold their place and are silent, except those
  /// of sources that ignore the listener pause.
  static void SetPaused(bool paused);
  static bool IsPaused();

  /// Engine use: an AudioSystem joins or leaves the device's mix. Detach returns only once the
  /// mixing thread has let go of the system.
  static void AttachSystem(AudioSystem* system);
  static void DetachSystem(AudioSystem* system);
  /// Engine use (device thread): adds every attached system's voices into `frames` stereo frames.
  static void MixAll(float* stereo, int frames);
};

}  // namespace eng
