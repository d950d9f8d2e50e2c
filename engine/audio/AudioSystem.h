#pragma once
// A scene's audio: the voices its sources play, the listener they are heard from, and the
// per-frame work (3-D gains refreshed after LateUpdate; with the null backend, voices advanced
// by the frame's unscaled time at frame begin). Reach it with scene.System<AudioSystem>().
//
// Voices are shared with the device's mixing thread, so every voice access takes the system's
// lock; the game only ever talks to AudioSource and AudioListener.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {

class AudioSource;
class AudioListener;

/// Names one voice; a stale id (its voice ended and the slot was reused) finds nothing.
struct VoiceId {
  uint32_t index = 0;  ///< slot + 1; 0 means none
  uint32_t generation = 0;
  bool IsNone() const { return index == 0; }
};

/// What a voice plays and how loud, left and right.
struct VoiceSettings {
  AudioClipPtr clip;
  MixerGroup group = MixerGroup::SFX;
  bool loop = false;
  bool ignoreListenerPause = false;
  float pitch = 1;  ///< playback speed, clamped to [0, 4]
  float gainLeft = 1, gainRight = 1;
  double startSeconds = 0;
};

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene);
  ~AudioSystem() override;

  // --- voices (engine use: AudioSource drives these) ---
  /// Starts a voice; an empty or missing clip gives none (IsNone).
  VoiceId Start(const VoiceSettings& settings);
  /// Ends a voice at once; harmless for a stale id.
  void Stop(VoiceId id);
  /// Holds a voice in place (true) or lets it go on.
  void SetPaused(VoiceId id, bool paused);
  /// Updates gains, pitch and looping of a playing voice.
  void Update(VoiceId id, float gainLeft, float gainRight, float pitch, bool loop);
  /// True while the voice exists (playing or held by a pause).
  bool IsAlive(VoiceId id) const;
  bool IsPaused(VoiceId id) const;
  /// Position in seconds of the clip (0 for a voice that is gone).
  double Time(VoiceId id) const;
  void SetTime(VoiceId id, double seconds);
  /// Number of voices alive.
  size_t VoiceCount() const;

  // --- mixing ---
  /// Adds this scene's voices into `frames` interleaved stereo frames at Audio::kOutputRate and
  /// advances them by as much. Held voices stay put; under the global pause only voices that
  /// ignore it sound and move.
  void Mix(float* stereo, int frames);
  /// Advances the voices by `seconds` without producing sound (the null backend's clock).
  void Advance(double seconds);

  // --- listener and sources (engine use by the components) ---
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);
  /// The first enabled listener on an active object, or nullptr.
  AudioListener* Listener() const;
  void AddSource(AudioSource* source);
  void RemoveSource(AudioSource* source);

  void OnFrameBegin() override;
  void OnLateUpdate() override;

 private:
  struct Voice {
    VoiceSettings s;
    double pos = 0;  ///< frames into the clip
    bool alive = false;
    bool paused = false;
    uint32_t generation = 0;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  /// Moves a voice `frames` clip frames on; ends or wraps it at the clip's end.
  static void Step(Voice& v, double frames);
  bool Audible(const Voice& v, bool globalPause) const {
    return v.alive && !v.paused && (!globalPause || v.s.ignoreListenerPause);
  }

  Scene& scene_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<Handle<AudioListener>> listeners_;
  std::vector<AudioSource*> sources_;  // each removes itself when destroyed
};

}  // namespace eng
