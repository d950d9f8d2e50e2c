#pragma once
// Fades and gates a whole subtree: alpha multiplies every colour below; interactable false
// makes every widget below ignore input; blocksRaycasts false lets pointers pass through the
// subtree to whatever is underneath. Groups multiply down the hierarchy unless a group sets
// ignoreParentGroups.
#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// The combined alpha of the groups on `go` and above it.
  static float AlphaOf(const GameObject& go);
  /// False when a group on `go` or above it is not interactable.
  static bool InteractableOf(const GameObject& go);
  /// False when a group on `go` or above it does not block raycasts.
  static bool BlocksRaycastsOf(const GameObject& go);
};

}  // namespace eng::ui
