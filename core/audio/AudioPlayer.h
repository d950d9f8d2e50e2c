#pragma once
// A small sound emitter on characters that transform: plays their transformation clip.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class AudioPlayer : public eng::Component {
 public:
  /// The source that plays the clip; nothing plays without one.
  eng::Handle<eng::AudioSource> PlayerAudioSource;
  /// The sound of the transformation.
  eng::AudioClipPtr TransformationClip;

  /// Gives the source the transformation clip and plays it (bound in authored content).
  void PlayTransformaitonSound();
};
