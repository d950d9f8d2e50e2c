#pragma once
// One music track of the audio manager: its type and the source that plays it.
#include "core/audio/BGMType.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

struct BGMAudio {
  /// The track it plays.
  BGMType type = BGMType::Menu;
  /// The looping source of that track (a child of the manager, or authored in the scene).
  eng::Handle<eng::AudioSource> audioSource;
};
