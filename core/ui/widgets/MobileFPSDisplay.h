#pragma once
// The frame-rate read-out: every `frequency` seconds of real time it sets its text to
// "FPS: N", N being the frames counted since the last sample divided by the real time that
// passed, rounded half to even. The text is white, font size 40, in a 150 x 20 rectangle
// 300 units left of the right edge and 10 below the top of the canvas it sits on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class MobileFPSDisplay : public eng::Component {
 public:
  /// The last measured rate.
  int FramesPerSec = 0;
  /// Seconds between samples.
  float frequency = 1;
  /// The read-out text, as last set ("FPS: N").
  std::string fps;

  /// The text widget drawing `fps` (made as a child "FPS" on the first frame).
  eng::ui::Text* Label() const { return label_.Get(); }

  void Start() override;

 private:
  eng::Routine FPS();
  eng::Handle<eng::ui::Text> label_;
};
