/*
 * Drives the global listener pause from the volume event, a direct call or the flag read at start.
 */
#include "core/audio/AudioListenerManager.h"

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "engine/audio/AudioListener.h"

void AudioListenerManager::ActiveListeners(bool state) { eng::AudioListener::SetPause(!state); }

void AudioListenerManager::Awake() {
  if (auto* hub = EventDispatcher::Ins())
    onVolume_ = hub->Subscribe<EventID::OnChangeVolumeSetting>(this, &AudioListenerManager::OnChangeVolumeSetting);
}

void AudioListenerManager::Start() {
  // Only pauses; with volume on, the current pause state is left alone.
  if (!GameManager::IsVolumeOn) eng::AudioListener::SetPause(true);
}

void AudioListenerManager::OnChangeVolumeSetting(bool isOn) { eng::AudioListener::SetPause(!isOn); }
