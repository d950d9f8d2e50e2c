/*
 * Forwards the pause switch to Audio and keeps the listener registered with its scene's
 * AudioSystem while it is enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"

namespace eng {

void AudioListener::SetPause(bool paused) { Audio::SetPaused(paused); }

bool AudioListener::IsPaused() { return Audio::IsPaused(); }

void AudioListener::OnEnable() { GetScene()->System<AudioSystem>().AddListener(this); }

void AudioListener::OnDisable() {
  // Removal is simply skipped when the scene has no AudioSystem.
  if (auto* sys = GetScene()->FindSystem<AudioSystem>()) sys->RemoveListener(this);
}

void AudioListener::OnDestroy() {
  if (auto* sys = GetScene()->FindSystem<AudioSystem>()) sys->RemoveListener(this);
}

}  // namespace eng
