/*
 * Turns the music and volume choices into effects: music acts on the audio manager's mixer, volume
 * on a global flag and an event. The setters also store the choice.
 */
#include "core/audio/SoundSwitches.h"

#include <any>

#include "core/audio/AudioManager.h"
#include "core/audio/StoredValues.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"

namespace {

void ApplyMusic(bool on) {
  // With no manager alive nothing is muted, though SetMusicOn still stores the choice.
  if (AudioManager* audio = AudioManager::Ins()) {
    if (on)
      audio->UnmuteMusicVolume();
    else
      audio->MuteMusicVolume();
  }
}

void ApplyVolume(bool on) {
  // Set before posting, so subscribers that read the flag see the new value.
  GameManager::IsVolumeOn = on;
  Events::Post<EventID::OnChangeVolumeSetting>(on);
}

}  // namespace

void SoundSwitches::SetMusicOn(bool on) {
  ApplyMusic(on);
  StoredValues::SetMusicSetting(on);
}

void SoundSwitches::SetVolumeOn(bool on) {
  StoredValues::SetVolumeSetting(on);
  ApplyVolume(on);
}

void SoundSwitches::ApplyStored() {
  // Applied without writing, so a choice never made stays absent from the store.
  ApplyMusic(StoredValues::MusicSetting());
  ApplyVolume(StoredValues::VolumeSetting());
}
