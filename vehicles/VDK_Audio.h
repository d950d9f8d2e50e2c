#pragma once
// Engine sound: two looping 3-D sources under the car ("Engine On" fades in with throttle,
// "Engine Off" out), both pitched by the engine rpm, while the vehicle is driven. The loops are
// synthesised on first use.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}
class VDK_Drivetrain;
class VDK_InputProcessor;

class VDK_Audio : public eng::Component {
 public:
  eng::Handle<VDK_Drivetrain> drivetrain;
  eng::Handle<VDK_InputProcessor> inputProcessor;
  eng::AudioClipPtr engineOn, engineOff;
  eng::Handle<eng::AudioSource> engineOnSource, engineOffSource;
  float minimumVolume = 0.1f;
  float maximumVolume = 1.0f;
  float minimumPitch = 0.75f;
  float maximumPitch = 1.25f;

  /// The synthesised engine loops (a throaty running note and a soft idle), cached by name.
  static eng::AudioClipPtr EngineOnClip();
  static eng::AudioClipPtr EngineOffClip();

  void Start() override;
  void Update() override;
};
