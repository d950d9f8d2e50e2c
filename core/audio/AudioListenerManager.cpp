#include "core/audio/AudioListenerManager.h"

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "engine/audio/AudioListener.h"

void AudioListenerManager::ActiveListeners(bool state) { eng::AudioListener::SetPause(!state); }

void AudioListenerManager::Awake() {
  Events::Listen<EventID::OnChangeVolumeSetting>(this, &AudioListenerManager::OnChangeVolumeSetting);
}

void AudioListenerManager::Start() {
  if (!GameManager::IsVolumeOn) eng::AudioListener::SetPause(true);
}

void AudioListenerManager::OnDestroy() {
  // Tearing the scene down must not make a new hub.
  if (!GetScene()->IsLoaded() || !EventDispatcher::Exists()) return;
  EventDispatcher::Ins()->Unlisten<EventID::OnChangeVolumeSetting>(this, &AudioListenerManager::OnChangeVolumeSetting);
}

void AudioListenerManager::OnChangeVolumeSetting(bool isOn) { eng::AudioListener::SetPause(!isOn); }
