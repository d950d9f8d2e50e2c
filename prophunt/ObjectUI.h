#pragma once
// The prop player's action panel: the walk joystick, the jump button (pressing sets the jump
// flag, which the jump itself clears) and the clone button (held: the next hideable object the
// aim reaches is copied).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"

/// A boolean shared between the panel and the objects it drives.
struct BoolWrap {
  bool Value = false;
};

class HideObj;

class ObjectUI : public eng::Component {
 public:
  eng::Handle<eng::ui::Joystick> joystick;
  eng::Handle<eng::GameObject> jumpObject, cloneObject;
  std::shared_ptr<BoolWrap> canClone = std::make_shared<BoolWrap>();
  std::shared_ptr<BoolWrap> isJump = std::make_shared<BoolWrap>();
  eng::Handle<HideObj> hideObj;

  /// The walk input: the joystick, or W/A/S/D on a keyboard when the stick rests.
  eng::Vec2 MoveInput() const;

  void Start() override;
  void Update() override;
};
