#pragma once
// A weapon's sight: how aiming through it changes the view (fields of view, spread, look
// sensitivity, sway) and where it holds the weapon while aiming. Aiming hides one material of
// the scope model (the lens) so the view looks through it.
#include "engine/render/Material.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class MeshRenderer;
}

class WeaponScope : public eng::Component {
 public:
  /// World camera field of view while aiming = fieldOfView × this.
  float multiplierFieldOfView = 1;
  /// Weapon camera field of view while aiming = fieldOfViewWeapon × this.
  float multiplierFieldOfViewWeapon = 1;
  /// Spread of the shots fired while aiming.
  float multiplierSpread = 0.1f;
  /// Look input while aiming.
  float multiplierMouseSensitivity = 0.8f;
  /// Sway of the weapon (all the time it is equipped).
  float multiplierSway = 1;
  /// Added to the item's aiming offsets while aiming.
  eng::Vec3 offsetAimingLocation{0}, offsetAimingRotation{0};
  /// The scope model and the material index hidden while aiming (none: nothing swapped).
  eng::Handle<eng::MeshRenderer> renderer;
  int materialIndex = 0;
  /// What the hidden slot shows while aiming (an invisible material when empty).
  eng::MaterialPtr materialHidden;

  float GetMultiplierFieldOfView() const { return multiplierFieldOfView; }
  float GetMultiplierFieldOfViewWeapon() const { return multiplierFieldOfViewWeapon; }
  float GetMultiplierSpread() const { return multiplierSpread; }
  float GetMultiplierMouseSensitivity() const { return multiplierMouseSensitivity; }
  float GetMultiplierSway() const { return multiplierSway; }

  /// Aiming starts: the scope's material slot shows `materialHidden`.
  void OnAim();
  /// Aiming stops: the slot gets its own material back.
  void OnAimStop();
  bool IsAimedThrough() const { return aimed_; }

 private:
  eng::MaterialPtr saved_;
  bool aimed_ = false;
};
