#pragma once
// The small screen on the tool gun: it takes the colour of the syringe chosen in the spawn
// menu (OnChangeToolGunImage), so the player sees which dart the gun fires.
#include "core/events/EventDispatcher.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

class ToolGunImage : public eng::Component {
 public:
  /// The gun's screen (its own material, tinted).
  eng::Handle<eng::MeshRenderer> screenImage;

  void Awake() override;
  void OnChangeToolGunImage(eng::Color color);

 private:
  EventSubscription changed_;
};
