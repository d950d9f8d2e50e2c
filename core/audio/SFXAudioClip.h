#pragma once
// One interface sound of the audio manager: its type and its clip (may be empty).
#include <utility>

#include "core/audio/SFXType.h"
#include "engine/audio/AudioClip.h"

struct SFXAudioClip {
  /// The sound it stands for.
  SFXType type = SFXType::ButtonClick;
  /// Null plays a silent shell that returns to the pool at once.
  eng::AudioClipPtr clip;

  /// Made with both, as the clip list is authored.
  SFXAudioClip(SFXType type_, eng::AudioClipPtr clip_) : type(type_), clip(std::move(clip_)) {}
};
