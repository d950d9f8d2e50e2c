#pragma once
// What the settings screen's music and volume switches do, shared so that the screen, its
// start-up and the tests apply one rule:
//  - music off mutes "BGMVolume" (-80 dB), on unmutes it (0 dB); the choice is stored;
//  - volume off/on is stored, copied into GameManager::IsVolumeOn and posted as
//    OnChangeVolumeSetting, which pauses or resumes all sound.
class SoundSwitches {
 public:
  /// The music switch was set: mute or unmute the music and store "MusicSetting".
  static void SetMusicOn(bool on);
  /// The volume switch was set: store "VolumeSetting", set IsVolumeOn, post OnChangeVolumeSetting.
  static void SetVolumeOn(bool on);
  /// Applies both stored choices without writing them (the settings screen does this when it is created on the
  /// first frame, so they take effect at start-up).
  static void ApplyStored();
};
