#pragma once
// The SDL output: one audio device opened at 48 kHz stereo float, whose callback asks Audio to
// mix every attached scene and softly limits the sum. We drive SDL's device directly rather
// than through SDL_mixer: our voices need continuous pitch, per-frame 3-D gains, mixer groups
// and the listener pause, and the null backend must advance them exactly the same way.
#include <atomic>
#include <cstdint>
#include <string>

namespace eng {

class SdlAudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() { Close(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// Opens and starts the default output device; false (with Error() set) when SDL cannot.
  bool Open();
  /// Stops and closes the device; harmless when closed.
  void Close();
  bool IsOpen() const { return device_ != 0; }
  /// Why Open failed, or empty.
  const std::string& Error() const { return error_; }
  /// Frames handed to the device so far (read on the main thread; approximate while running).
  uint64_t FramesMixed() const;
  /// The rate the device runs at (48000 unless SDL could not get it).
  int Rate() const { return rate_; }

 private:
  static void Callback(void* self, uint8_t* stream, int len);
  uint32_t device_ = 0;
  std::atomic<uint64_t> frames_{0};
  int rate_ = 48000;
  bool ownsSubsystem_ = false;
  std::string error_;
};

}  // namespace eng
