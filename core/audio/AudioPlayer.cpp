/*
 * Plays the transformation clip on the assigned source, replacing whatever clip it held.
 */
#include "core/audio/AudioPlayer.h"

void AudioPlayer::PlayTransformaitonSound() {
  eng::AudioSource* source = PlayerAudioSource.Get();
  if (!source) return;
  source->clip = TransformationClip;
  source->Play();
}
