#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::ui {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(*gameObject()); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::Update() {
  if (Graphic* g = targetGraphic.Get())
    g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::OnDisable() {
  // A widget hidden while held must not stay pressed when it comes back.
  pressed_ = false;
  if (Graphic* g = targetGraphic.Get()) g->SetTint(normalColor);
}

}  // namespace eng::ui
