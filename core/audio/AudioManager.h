#pragma once
// Plays one background music track at a time (chosen per screen) and short interface sounds
// through a pool of reusable sound sources ("shells"), and drives the music and effect volumes
// of the mixer. Reached as AudioManager::Ins().
//
// When it is created with no authored tracks or clips it makes its own: one looping source per
// BGMType under the manager, playing the engine's synthesised loops (music_menu,
// music_sandbox, music_backroom, music_prophunt), and ui_click for ButtonClick.
#include <vector>

#include "core/audio/BGMAudio.h"
#include "core/audio/SFXAudioClip.h"
#include "core/game/Singleton.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"

namespace eng {
struct Template;
}

class AudioManager : public Singleton<AudioManager> {
 public:
  /// Exposed mixer parameters (decibels) of the two volumes the game drives.
  static constexpr const char* kBGMVolume = "BGMVolume";
  static constexpr const char* kSFXVolume = "SFXVolume";
  /// The volume of a muted group, and of an unmuted one.
  static constexpr float kMutedDb = eng::AudioMixer::kMinDb;
  static constexpr float kUnmutedDb = 0.f;

  /// The mixer group effect shells play through.
  eng::MixerGroup sfxMixer = eng::MixerGroup::SFX;
  /// Template of one effect shell (its root carries an AudioSource); null makes a plain 2-D
  /// source in the effect group.
  const eng::Template* sfxAudioSourceShell = nullptr;
  /// Idle shells, ready for reuse; grows to the largest number of effects that overlapped.
  std::vector<eng::Handle<eng::AudioSource>> sfxShellPool;
  /// Music tracks, searched in order by type.
  std::vector<BGMAudio> bgms;
  /// Interface sounds, searched in order by type.
  std::vector<SFXAudioClip> clips;
  /// The source of the track playing, or empty.
  eng::Handle<eng::AudioSource> currentBGM;

  /// The process-wide mixer (its parameters outlive scenes).
  static eng::AudioMixer& audioMixer();

  /// Starts the first track of that type, stopping the one playing. Asking for the track that
  /// is already current changes nothing (it is not restarted); a type without a track is ignored.
  void PlayBGM(BGMType type);
  /// Stops the current track, if one is playing, and clears it.
  void StopBGM();

  /// Plays the clip of that type on an idle shell (or a new one); the shell goes back to the
  /// idle pool once it has stopped. A type without a clip plays a silent shell that returns at once.
  void PlaySFX(SFXType type);
  /// The clip of the first entry of that type, or null.
  eng::AudioClipPtr GetClip(SFXType type) const;
  /// Gives the source the clip of that type (null when there is none).
  void InitSFXAudioSource(eng::AudioSource& source, SFXType type) const;

  /// Linear volume 0 to 1 → "BGMVolume" = 20·log10(v) dB; 0 (or less) is the mixer's floor, -80 dB.
  void SetMusicVolume(float value);
  /// As SetMusicVolume, for "SFXVolume".
  void SetSFXVolume(float value);
  /// "BGMVolume" to -80 dB / back to 0 dB.
  void MuteMusicVolume();
  void UnmuteMusicVolume();
  /// "SFXVolume" to -80 dB / back to 0 dB.
  void MuteSFXVolume();
  void UnmuteSFXVolume();

  /// Authoring aid: appends an entry with an empty clip for every SFXType, in value order.
  void RegenSFX();

  /// Number of shells made so far (idle or playing).
  size_t ShellCount() const { return shellsMade_; }

  /// Makes the default tracks and clips when none were authored.
  void Awake() override;

 private:
  /// An idle shell, or a new one under the manager.
  eng::AudioSource* TakeShell();
  eng::AudioSource* MakeShell();
  /// Waits while the shell plays, then clears it and puts it back in the idle pool.
  eng::Routine IEReturnShell(eng::Handle<eng::AudioSource> shell);
  void ReturnShell(eng::AudioSource& shell);
  void MakeDefaultTracks();

  size_t shellsMade_ = 0;
};
