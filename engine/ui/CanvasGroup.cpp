/*
 * Combines the enabled groups on an object and its ancestors by walking up the parents,
 * multiplying alphas and requiring each flag to be true in every group visited.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng::ui {

namespace {
template <class F>
void ForGroups(const GameObject& go, F&& f) {
  for (const Transform* t = &go.transform(); t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->IsEnabled()) continue;
      f(*g);
      // Only noted here, so the other groups on this same object still count before the walk ends.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& go) {
  float a = 1;
  ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableOf(const GameObject& go) {
  bool ok = true;
  ForGroups(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& go) {
  bool ok = true;
  ForGroups(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace eng::ui
