#pragma once
// A sound emitter on a scene object: plays one clip (looping or not) and any number of
// overlapping one-shots, at a volume and pitch, in 2-D or placed in the world by its Transform
// (spatialBlend 1) and heard relative to the scene's AudioListener.
//
// The settings are plain fields; a playing sound picks up changes at the end of the frame
// (after LateUpdate), or at once on Play. Time runs in real (unscaled) time: a time scale of 0
// does not stop sound; AudioListener::SetPause does.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace eng {

class AudioListener;

/// How a 3-D source fades with distance.
enum class AudioRolloff : uint8_t {
  Logarithmic,  ///< gain minDistance / d, held at the value it reaches at maxDistance
  Linear,       ///< from 1 at minDistance down to 0 at maxDistance
};

class AudioSource : public Component {
 public:
  AudioClipPtr clip;           ///< what Play plays
  MixerGroup group = MixerGroup::SFX;  ///< the mixer group it goes through (read at Play)
  bool loop = false;
  bool playOnAwake = true;     ///< plays the clip whenever the source becomes enabled
  bool mute = false;
  bool ignoreListenerPause = false;  ///< keeps sounding under AudioListener::SetPause(true)
  float volume = 1;            ///< linear, 0..1 (negative counts as 0)
  float pitch = 1;             ///< playback speed, 0..4
  float panStereo = 0;         ///< -1 left … 1 right, for the 2-D part
  float spatialBlend = 0;      ///< 0 = 2-D, 1 = fully 3-D
  float minDistance = 1;       ///< full volume within this distance
  float maxDistance = 500;     ///< where the rolloff stops
  AudioRolloff rolloff = AudioRolloff::Logarithmic;

  /// Plays `clip` from the start (or from the time set while stopped), restarting it if it was
  /// playing. With no clip nothing plays; on a disabled source it logs a warning and does nothing
  /// (disabling a source stops it).
  void Play();
  /// Stops the clip and every one-shot of this source; time goes back to 0.
  void Stop();
  /// Holds the clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  /// Plays another clip over whatever is playing, at volume × volumeScale; it is not looped and
  /// ends by itself (or on Stop).
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
  /// True while the clip or a one-shot is playing (a source paused by Pause reads false; the
  /// global pause leaves it true, as the sound only waits).
  bool IsPlaying() const;
  /// Seconds into the clip (0 when stopped).
  float Time() const;
  /// Moves the playing clip, or the point the next Play starts from.
  void SetTime(float seconds);

  /// Gains for the left and right channel that this source has, heard from `listener` (or from
  /// its own place when there is none). Exposed for tests and the debug overlay.
  void ComputeGains(const AudioListener* listener, float volumeScale, float& left, float& right) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Engine use (AudioSystem, after LateUpdate): pushes current settings and placement to the
  /// voices, and forgets one-shots that ended.
  void RefreshVoices(const AudioListener* listener);

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioSystem* System() const;
  /// Play and PlayOneShot work only on an enabled source of an active object.
  bool CanPlay() const;
  VoiceId main_;
  std::vector<OneShot> oneShots_;
  float startTime_ = 0;
  bool paused_ = false;
};

}  // namespace eng
